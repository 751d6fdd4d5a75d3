#pragma once

// The flat buttons of the program's dialogs, as style sheets.
namespace sw::ButtonStyles {

// The blue button that confirms (OK, Finish).
inline constexpr const char* primary
    = "QPushButton { border: 1px solid #2470D6; border-radius: 4px; background: #2B7DE9;"
      " color: #FFFFFF; font-weight: bold; padding: 0 14px; }"
      "QPushButton:hover { background: #4790F0; }"
      "QPushButton:pressed { background: #1E63C6; }"
      "QPushButton:focus { border: 2px solid #1A56AD; }"
      "QPushButton:disabled { background: #BCD2EE; border-color: #B3CAE8; }";

// The white button beside it (Cancel).
inline constexpr const char* secondary
    = "QPushButton { border: 1px solid #C5CDD6; border-radius: 4px; background: #FFFFFF;"
      " color: #2F3A45; padding: 0 14px; }"
      "QPushButton:hover { background: #F0F6FE; border-color: #8DB6EC; }"
      "QPushButton:pressed { background: #DCE9FB; border-color: #6A9FE3; }"
      "QPushButton:focus { border: 2px solid #2B7DE9; }";

} // namespace sw::ButtonStyles

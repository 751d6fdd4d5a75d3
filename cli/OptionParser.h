#pragma once

// OptionParser: reads a command's arguments against a table of options, one row per option.
// A row names the option ("-f", "--format" or both), says whether it takes a value, and
// applies it through its handler, which returns "" or the one-line reason the value is
// wrong. Long options take their value as "--name=value" or as the next argument, short ones
// as "-fvalue" or the next argument. Options and operands mix in any order; "--" ends the
// options and "-" alone is an operand. Parsing stops at the first error, or after a row
// marked `ends` (--help, --version). Adding an option is adding a row.

#include <functional>
#include <string>
#include <vector>

namespace sw {

class OptionParser {
public:
    enum class Takes {
        nothing, // a flag: "--force"; "--force=x" is an error
        value, // "--format csv", "--format=csv", "-fcsv"
        anything, // the handler is called whether a value is attached or not, and the next
                  // argument is never taken: for options that are refused with a reason
    };

    struct Option {
        const char* shortName = nullptr; // "-f", or nullptr
        const char* longName = nullptr; // "--format", or nullptr
        Takes takes = Takes::nothing;
        // Applies the option; "" or why it cannot be applied. The value is "" for a flag.
        std::function<std::string(const std::string& value)> apply;
        bool ends = false; // parsing stops after this option
    };

    struct Outcome {
        std::string error; // "" when the arguments are right
        bool ended = false; // an option marked `ends` stopped the parsing
        std::vector<std::string> operands;
    };

    explicit OptionParser(std::vector<Option> options);

    Outcome parse(const std::vector<std::string>& args) const;

private:
    const Option* find(const std::string& name) const;

    std::vector<Option> options;
};

} // namespace sw

/*
 * Reads and writes the remembered values as child elements of the settings root in an XML file.
 * Loading starts from a default state and fills in what the file holds, so an early return still
 * gives a usable state. Saving loads the existing document first, changes its own elements in the
 * tree and writes the whole tree back, which is how the other elements survive.
 */
#include "app/WindowState.h"

#include <QScreen>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <tinyxml2.h>

namespace sw {

namespace {

constexpr const char* widthKey = "WindowWidth";
constexpr const char* heightKey = "WindowHeight";
constexpr const char* maximisedKey = "WindowMaximized";
constexpr const char* folderKey = "OutputFolder";
constexpr const char* addFolderKey = "AddFolder";
// A file the program creates starts as the preferences' own does.
constexpr const char* newFile = "<?xml version=\"1.0\" ?>\r\n<settings />\r\n";

// Gives 0 both for a missing element and for text that is not a number, so callers treat 0 as not
// known or false.
int number(const tinyxml2::XMLElement* root, const char* key)
{
    const tinyxml2::XMLElement* element = root->FirstChildElement(key);
    return element ? element->IntText(0) : 0;
}

// Reuses the first element of that name, so repeated saves do not pile up duplicates.
void setText(tinyxml2::XMLElement* root, const char* key, const QByteArray& text)
{
    tinyxml2::XMLElement* element = root->FirstChildElement(key);
    if (!element) {
        element = root->InsertNewChildElement(key);
    }
    element->SetText(text.constData());
}

} // namespace

QSize WindowState::startSize(const QScreen* screen, const QSize& least) const
{
    QSize start = size;
    if (screen) {
        start = start.boundedTo(screen->availableGeometry().size());
    }
    // The lower limit comes last, so it wins over the screen: 2500x1400 on a 1920x1040 screen
    // becomes 1920x1040, and an unknown size (-1x-1) becomes least.
    return start.expandedTo(least);
}

WindowState WindowState::load(const QString& file)
{
    WindowState state;
    tinyxml2::XMLDocument document;
    if (file.isEmpty()
        || document.LoadFile(QFile::encodeName(file).constData()) != tinyxml2::XML_SUCCESS) {
        return state;
    }
    const tinyxml2::XMLElement* root = document.FirstChildElement("settings");
    if (!root) {
        return state;
    }
    const QSize size(number(root, widthKey), number(root, heightKey));
    // One bad or missing dimension drops both, leaving the size invalid.
    if (size.width() > 0 && size.height() > 0) {
        state.size = size;
    }
    state.maximised = number(root, maximisedKey) != 0;
    if (const tinyxml2::XMLElement* folder = root->FirstChildElement(folderKey)) {
        state.outputFolder = QString::fromUtf8(folder->GetText());
    }
    if (const tinyxml2::XMLElement* folder = root->FirstChildElement(addFolderKey)) {
        state.addFolder = QString::fromUtf8(folder->GetText());
    }
    return state;
}

bool WindowState::save(const QString& file, const WindowState& state)
{
    if (file.isEmpty()) {
        return false;
    }
    QDir().mkpath(QFileInfo(file).absolutePath());
    tinyxml2::XMLDocument document;
    const QByteArray name = QFile::encodeName(file);
    const bool exists = QFileInfo::exists(file);
    // An existing file that does not parse ends the save here, so its content is not replaced by a
    // fresh document.
    if (exists ? document.LoadFile(name.constData()) != tinyxml2::XML_SUCCESS
               : document.Parse(newFile) != tinyxml2::XML_SUCCESS) {
        return false;
    }
    tinyxml2::XMLElement* root = document.FirstChildElement("settings");
    if (!root) {
        return false;
    }
    // Values not known are skipped, so those saved earlier stay in the file.
    if (state.size.isValid()) {
        setText(root, widthKey, QByteArray::number(state.size.width()));
        setText(root, heightKey, QByteArray::number(state.size.height()));
    }
    setText(root, maximisedKey, state.maximised ? "1" : "0");
    if (!state.outputFolder.isEmpty()) {
        setText(root, folderKey, state.outputFolder.toUtf8());
    }
    if (!state.addFolder.isEmpty()) {
        setText(root, addFolderKey, state.addFolder.toUtf8());
    }

    tinyxml2::XMLPrinter printer;
    document.Print(&printer);
    // CStrSize counts the terminating null, which must not reach the file.
    QByteArray text(printer.CStr(), printer.CStrSize() - 1);
    // The printer ends the declaration line with a bare line feed.
    const QByteArray declaration = "<?xml version=\"1.0\" ?>\n";
    if (text.startsWith(declaration)) {
        text.insert(declaration.size() - 1, '\r');
    }
    // Written whole or not at all.
    QSaveFile out(file);
    // Without commit, QSaveFile discards what was written and the old file stays.
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size() && out.commit();
}

} // namespace sw

/*
 * Walks the arguments once, splitting each option into name and value, looking the name up in the
 * table and calling its handler at once. Handlers therefore run in argument order, and those
 * already applied keep their effect when a later argument fails.
 */
#include "cli/OptionParser.h"

namespace sw {

OptionParser::OptionParser(std::vector<Option> table)
    : options(std::move(table))
{
}

const OptionParser::Option* OptionParser::find(const std::string& name) const
{
    for (const Option& option : options) {
        if ((option.shortName != nullptr && name == option.shortName)
            || (option.longName != nullptr && name == option.longName)) {
            return &option;
        }
    }
    return nullptr;
}

OptionParser::Outcome OptionParser::parse(const std::vector<std::string>& args) const
{
    Outcome outcome;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The size test makes "-" and an empty argument operands.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            outcome.operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value", "-nvalue", or the name alone.
        std::string name = arg;
        std::string value;
        bool attached = false;
        if (arg.rfind("--", 0) == 0) {
            // Only the first '=' splits, so "--name=a=b" gives the value "a=b".
            const std::size_t equals = arg.find('=');
            if (equals != std::string::npos) {
                name = arg.substr(0, equals);
                value = arg.substr(equals + 1);
                attached = true;
            }
        } else if (arg.size() > 2) {
            // "-fcsv" becomes name "-f" and value "csv"; "-f=csv" would give "=csv".
            name = arg.substr(0, 2);
            value = arg.substr(2);
            attached = true;
        }

        const Option* option = find(name);
        if (option == nullptr) {
            outcome.error = "unknown option '" + name + "'";
            return outcome;
        }
        if (option->takes == Takes::nothing && attached) {
            outcome.error = name + " takes no value";
            return outcome;
        }
        if (option->takes == Takes::value && !attached) {
            if (i + 1 >= args.size()) {
                outcome.error = name + " needs a value";
                return outcome;
            }
            // The next argument is taken even if it starts with '-', and advancing i keeps it from
            // being parsed again.
            value = args[++i];
            attached = true;
        }
        // A row without a handler is accepted and does nothing.
        outcome.error = option->apply ? option->apply(value) : std::string();
        if (!outcome.error.empty()) {
            return outcome;
        }
        if (option->ends) {
            outcome.ended = true;
            return outcome;
        }
    }
    return outcome;
}

} // namespace sw

#include "cli/cli.h"

#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/line_io.h"
#include "cli/options.h"
#include "core/codec.h"
#include "core/failure.h"

namespace zolvar::cli {

int Run(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (AsksForHelp(args)) {
        Print(out, HelpText());
        return 0;
    }
    // The output so far goes out before any report on err, so that a report
    // follows the lines produced before it when both streams are one.
    try {
        const Options options = Parse(args, OperandOf);
        const Command& command = CommandNamed(options.command);
        CheckOptions(options, command.accepts, command.needs);
        command.run(options, in, out);
        std::fflush(out);
        return 0;
    } catch (const UsageError& e) {
        std::fflush(out);
        Print(err, UsageErrorText(e));
        return 2;
    } catch (const Failure& f) {
        std::fflush(out);
        Print(err, Utf8FromCp1251(ErrorBoxText(f.text())) + "\n");
        return 1;
    } catch (const Notice& m) {
        std::fflush(out);
        Print(err, Utf8FromCp1251(m.text()) + "\n");
        return 1;
    }
}

}  // namespace zolvar::cli

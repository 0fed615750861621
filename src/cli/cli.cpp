#include "cli/cli.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/line_io.h"
#include "cli/options.h"
#include "core/codec.h"
#include "core/failure.h"
#include "core/messages.h"
#include "files/temporaries.h"

namespace zolvar::cli {

namespace {

// What is still buffered goes out; a failure to write it is a failure of the command.
void FlushOutput(std::FILE* out) {
    if (std::fflush(out) != 0 || std::ferror(out)) throw messages::CannotWriteOutput(messages::EnglishReason(errno));
}

// Every report starts with the tool's name, as its usage errors do.
void Say(std::FILE* err, std::string_view utf8) { Report(err, "zolvar-cli: " + std::string(utf8) + "\n"); }

void ReportFailure(std::FILE* err, const Failure& f) { Say(err, Utf8FromCp1251(FailureText(f.text()))); }

// The one warning of a run, after its output.
void WarnOfLosses(std::FILE* err, const RunReport& report) {
    if (!report.replaced.empty() || !report.leftOut.empty())
        Say(err, messages::LossWarning(report.replaced, report.leftOut));
}

}  // namespace

int Run(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    RunReport report;
    // The output so far goes out before any report on err, so that a report
    // follows the lines produced before it when both streams are one. Whatever
    // stops a command is a message and a status, never an abort.
    try {
        if (AsksForHelp(args)) {
            Print(out, HelpText());
        } else if (AsksForVersion(args)) {
            Print(out, VersionText());
        } else if (AsksForMethodList(args)) {
            Print(out, MethodListText());
        } else {
            const Options options = Parse(args, OperandOf);
            const Command& command = CommandNamed(options.command);
            CheckOptions(options, command.accepts, command.needs);
            command.run(options, in, out, report);
        }
        FlushOutput(out);
        WarnOfLosses(err, report);
        for (const std::string& note : report.notes) Say(err, note);
        return 0;
    } catch (const UsageError& e) {
        std::fflush(out);
        Report(err, UsageErrorText(e));
        return 2;
    } catch (const LossStop& s) {
        std::fflush(out);
        Say(err, s.text);
    } catch (const Failure& f) {
        std::fflush(out);
        WarnOfLosses(err, report);
        ReportFailure(err, f);
    } catch (const Notice& m) {
        std::fflush(out);
        WarnOfLosses(err, report);
        Say(err, Utf8FromCp1251(m.text()));
    } catch (const std::bad_alloc&) {
        std::fflush(out);
        ReportFailure(err, messages::OutOfMemory());
    } catch (const std::exception& e) {
        // A library's own text (a file system error, say), in UTF-8.
        std::fflush(out);
        Say(err, FailureText(e.what()));
    }
    return 1;
}

namespace {
extern "C" void RemoveTemporaryAndEnd(int signal) {
    RemovePendingTemporary();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
}  // namespace

void HoldClosedStandardStreams() {
    // /dev/null opened the wrong way: readable where output goes, writable where
    // input comes from, so the stream fails as a closed one would.
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int held = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
        // open takes the lowest free number, which is fd; anything else is closed again.
        if (held != fd && held >= 0) ::close(held);
    }
}

void RemoveTemporariesOnSignals() {
    for (const int signal : {SIGINT, SIGTERM}) std::signal(signal, RemoveTemporaryAndEnd);
}

int CloseOutput(std::FILE* out, std::FILE* err, int status) {
    if (std::fclose(out) == 0 || status != 0) return status;
    ReportFailure(err, messages::CannotWriteOutput(messages::EnglishReason(errno)));
    return 1;
}

}  // namespace zolvar::cli

// How text is cut into lines: the lines of a pane, and the lines of a file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zolvar {

// The lines of a pane: the text split at '\n'. The empty piece after a final line
// break (or of an empty text) is not a line; every other piece is.
std::vector<std::string> PaneLines(std::string_view text);

// Cuts file bytes into lines as the table files and the companion tool read them:
// CR LF or LF ends a line, a CR not followed by LF is dropped, byte 26 ends the
// file. A final line break adds no empty line. Fed in chunks of any size.
class FileLineSplitter {
public:
    // Calls emit(line) for every line completed by this chunk. Returns false once
    // byte 26 has been seen: the rest of the input is to be ignored.
    template <typename Emit>
    bool Feed(std::string_view chunk, Emit&& emit);
    // Emits the last line when the input did not end with a line break.
    template <typename Emit>
    void Finish(Emit&& emit);
    bool ended() const { return ended_; }

private:
    std::string pending_;
    bool ended_ = false;
};

std::vector<std::string> FileLines(std::string_view bytes);

template <typename Emit>
bool FileLineSplitter::Feed(std::string_view chunk, Emit&& emit) {
    if (ended_) return false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < chunk.size(); ++i) {
        const char c = chunk[i];
        if (c != '\n' && c != '\r' && c != 26) continue;
        pending_.append(chunk.data() + start, i - start);
        start = i + 1;
        if (c == '\n') {
            emit(std::string_view(pending_));
            pending_.clear();
        } else if (c == 26) {
            ended_ = true;
            return false;
        }
        // A CR is dropped: CR LF ends the line at the LF, a lone CR ends nothing.
    }
    pending_.append(chunk.data() + start, chunk.size() - start);
    return true;
}

template <typename Emit>
void FileLineSplitter::Finish(Emit&& emit) {
    if (!pending_.empty()) emit(std::string_view(pending_));
    pending_.clear();
}

}  // namespace zolvar

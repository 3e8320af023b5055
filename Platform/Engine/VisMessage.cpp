/*
 * Holds messages and printed texts in one shared state so that they can be read back later. Add
 * appends to a deque that drops its oldest entry at the limit, while Print stores its text in a
 * ring together with the text colour set at that moment. The getters return copies, oldest first.
 */
#include "Engine/VisMessage.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace {
// The printed texts: a ring of kPrintedKept entries whose storage is taken
// once, so that printing each frame allocates nothing once it has filled
// (an entry's text keeps its room).
struct PrintedRing {
    std::vector<VisMessage_cl::Printed> entries;
    std::size_t next = 0;  // the oldest entry once the ring is full
    void Add(int layer, int x, int y, unsigned color, const char* text) {
        if (entries.size() < VisMessage_cl::kPrintedKept) {
            // clear() keeps the vector's capacity, so this reserve isn't repeated after Clear.
            if (entries.capacity() == 0) entries.reserve(VisMessage_cl::kPrintedKept);
            entries.push_back(VisMessage_cl::Printed{x, y, color, text, layer});
            return;
        }
        VisMessage_cl::Printed& slot = entries[next];
        slot.x = x, slot.y = y, slot.color = color, slot.layer = layer;
        slot.text.assign(text);
        next = (next + 1) % entries.size();
    }
    // Joins the part from `next` to the end with the part before it. After 1026 prints `next` is
    // 2, so entries 2 to 1023 come first, then 0 and 1, the newest. While the ring fills, `next`
    // is 0 and the second part is empty.
    std::vector<VisMessage_cl::Printed> InOrder() const {
        std::vector<VisMessage_cl::Printed> out(entries.begin() + static_cast<std::ptrdiff_t>(next), entries.end());
        out.insert(out.end(), entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(next));
        return out;
    }
    void Clear() {
        entries.clear();
        // A leftover index would make InOrder start past the end of the emptied vector.
        next = 0;
    }
};
struct MessageState {
    std::deque<std::string> messages;
    unsigned color = 0xFFFFFFFFu;
    PrintedRing printed;
};
MessageState& TheMessageState() {
    static MessageState s;
    return s;
}

template <class T>
void Keep(std::deque<T>& journal, std::size_t limit, T entry) {
    // Needs a limit of at least 1, as pop_front on an empty deque is undefined.
    if (journal.size() >= limit) journal.pop_front();
    journal.push_back(std::move(entry));
}
}  // namespace

void VisMessage_cl::Add(const char* text) {
    Keep(TheMessageState().messages, kMessagesKept, std::string(text ? text : ""));
}

std::vector<std::string> VisMessage_cl::GetMessages() {
    return {TheMessageState().messages.begin(), TheMessageState().messages.end()};
}

void VisMessage_cl::Clear() { TheMessageState().messages.clear(); }

void VisMessage_cl::SetTextColor(unsigned rgba) { TheMessageState().color = rgba; }
unsigned VisMessage_cl::GetTextColor() { return TheMessageState().color; }

void VisMessage_cl::Print(int layer, int x, int y, const char* text) {
    TheMessageState().printed.Add(layer, x, y, TheMessageState().color, text ? text : "");
}

std::vector<VisMessage_cl::Printed> VisMessage_cl::GetPrinted() {
    return TheMessageState().printed.InOrder();
}

void VisMessage_cl::ClearPrinted() { TheMessageState().printed.Clear(); }

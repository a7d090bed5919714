/*
 * Both message-box functions end in MessageSink::post, which stores the message in one
 * process-wide state, hands its text to the listener and returns IDOK at once, whatever buttons
 * the type asked for.
 */
#include "platform/mfc/message_box.h"

namespace tz {
namespace {

struct SinkState {
    std::vector<MessageRecord> records;
    std::function<void(const CString&)> listener;
};

// Built on first use, so a message posted during static initialisation finds it ready.
SinkState& state()
{
    static SinkState s;
    return s;
}

} // namespace

std::vector<CString> MessageSink::messages()
{
    std::vector<CString> texts;
    texts.reserve(state().records.size());
    for (const MessageRecord& r : state().records)
        texts.push_back(r.text);
    return texts;
}

// Refers to the live vector: a later post() can reallocate it and clear() empties it.
const std::vector<MessageRecord>& MessageSink::records() { return state().records; }

void MessageSink::clear() { state().records.clear(); }

void MessageSink::setListener(std::function<void(const CString&)> listener)
{
    state().listener = std::move(listener);
}

int MessageSink::post(UINT type, LPCTSTR text, LPCTSTR caption)
{
    MessageRecord r;
    r.type = type;
    r.text = text;
    r.caption = caption;
    state().records.push_back(r);
    // A copy, so a listener that replaces itself does not destroy the function it runs in.
    std::function<void(const CString&)> listener = state().listener;
    // The record is already stored, so a listener calling messages() sees this one too.
    if (listener)
        listener(r.text);
    return IDOK;
}

} // namespace tz

int AfxMessageBox(LPCTSTR text, UINT type, UINT helpId)
{
    (void)helpId;
    return tz::MessageSink::post(type, text, nullptr);
}

int MessageBox(HWND owner, LPCTSTR text, LPCTSTR caption, UINT type)
{
    (void)owner;
    return tz::MessageSink::post(type, text, caption);
}

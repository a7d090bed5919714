// Message boxes and the wait cursor: nothing is shown; messages go to the sink.
#include <gtest/gtest.h>

#include <vector>

#include "platform/mfc/message_box.h"
#include "platform/mfc/wait_cursor.h"

namespace {

// The sink is static state that outlives a test, so messages and listener are reset on both sides
// of each one. A listener left behind would also keep references to locals of a finished test.
class MfcMessageBox : public ::testing::Test {
protected:
    void SetUp() override
    {
        tz::MessageSink::clear();
        tz::MessageSink::setListener(nullptr);
    }
    void TearDown() override
    {
        tz::MessageSink::clear();
        tz::MessageSink::setListener(nullptr);
    }
};

TEST_F(MfcMessageBox, MessagesAreRecordedInOrderAndAnsweredOk)
{
    // The literal is split before "a.dwg" because a hex escape takes every hex digit that follows:
    // "\xFEa" would be read as one escape.
    EXPECT_EQ(IDOK, AfxMessageBox("\xD5\xD2\xB2\xBB\xB5\xBD\xCE\xC4\xBC\xFE"
                                  "a.dwg"));
    EXPECT_EQ(IDOK, AfxMessageBox("second", MB_OKCANCEL | MB_ICONINFORMATION));
    // The button set does not influence the answer: a yes/no box also returns IDOK, which is
    // neither IDYES nor IDNO.
    EXPECT_EQ(IDOK, MessageBox(nullptr, "third", "caption", MB_YESNO));
    const std::vector<CString> texts = tz::MessageSink::messages();
    ASSERT_EQ(3u, texts.size());
    EXPECT_STREQ(
        "\xD5\xD2\xB2\xBB\xB5\xBD\xCE\xC4\xBC\xFE"
        "a.dwg",
        texts[0]);
    EXPECT_STREQ("second", texts[1]);
    const auto& records = tz::MessageSink::records();
    EXPECT_EQ(MB_OK, records[0].type);
    EXPECT_EQ(MB_OKCANCEL | MB_ICONINFORMATION, records[1].type);
    EXPECT_STREQ("caption", records[2].caption);
    EXPECT_STREQ("third", records[2].text);
    tz::MessageSink::clear();
    EXPECT_TRUE(tz::MessageSink::messages().empty());
}

TEST_F(MfcMessageBox, ListenerSeesEachMessageAndCanBeRemoved)
{
    std::vector<CString> heard;
    tz::MessageSink::setListener([&heard](const CString& text) { heard.push_back(text); });
    AfxMessageBox("one");
    AfxMessageBox(nullptr); // an absent text is an empty message
    // Removal stops the listener only. The sink goes on recording, hence two texts heard but three
    // stored.
    tz::MessageSink::setListener(nullptr);
    AfxMessageBox("unheard");
    ASSERT_EQ(2u, heard.size());
    EXPECT_STREQ("one", heard[0]);
    EXPECT_TRUE(heard[1].IsEmpty());
    EXPECT_EQ(3u, tz::MessageSink::messages().size());
}

TEST_F(MfcMessageBox, ListenerMayReplaceItselfWhileRunning)
{
    int calls = 0;
    // The callable is replaced in the middle of its own call, so the sink must tolerate losing the
    // stored listener while it runs. The captured counter is touched before the replacement.
    tz::MessageSink::setListener([&calls](const CString&) {
        ++calls;
        tz::MessageSink::setListener(nullptr);
    });
    AfxMessageBox("x");
    AfxMessageBox("y");
    EXPECT_EQ(1, calls);
}

TEST(MfcWaitCursor, NestingCountFollowsScopes)
{
    // Counts are compared with a starting value because the counter is static and need not be zero
    // here.
    const int base = CWaitCursor::nestingCount();
    {
        CWaitCursor outer;
        EXPECT_EQ(base + 1, CWaitCursor::nestingCount());
        {
            CWaitCursor inner;
            EXPECT_EQ(base + 2, CWaitCursor::nestingCount());
            const int restores = CWaitCursor::restoreCount();
            // Restore raises its own counter and leaves the nesting depth alone.
            inner.Restore();
            EXPECT_EQ(restores + 1, CWaitCursor::restoreCount());
            EXPECT_EQ(base + 2, CWaitCursor::nestingCount());
        }
        EXPECT_EQ(base + 1, CWaitCursor::nestingCount());
    }
    EXPECT_EQ(base, CWaitCursor::nestingCount());
}

} // namespace

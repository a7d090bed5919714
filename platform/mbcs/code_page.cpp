#include "platform/mbcs/code_page.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <strings.h>
#include <string>
#include <vector>

namespace {

// Converters opened once per thread and pair of code pages: opening one costs more than a
// short text's conversion, and texts are converted one at a time (every text measured).
class ConverterCache {
public:
    ~ConverterCache()
    {
        for (Entry& e : m_entries)
            iconv_close(e.cd);
    }
    // A converter in its initial state, or (iconv_t)-1.
    iconv_t get(const char* toCode, const char* fromCode)
    {
        for (Entry& e : m_entries)
            if (e.to == toCode && e.from == fromCode) {
                iconv(e.cd, nullptr, nullptr, nullptr, nullptr);
                return e.cd;
            }
        iconv_t cd = iconv_open(toCode, fromCode);
        if (cd != reinterpret_cast<iconv_t>(-1))
            m_entries.push_back(Entry{toCode, fromCode, cd});
        return cd;
    }

private:
    struct Entry {
        std::string to, from;
        iconv_t cd;
    };
    std::vector<Entry> m_entries;
};

iconv_t converter(const char* toCode, const char* fromCode)
{
    thread_local ConverterCache cache;
    return cache.get(toCode, fromCode);
}

// Lengths of a UTF-8 sequence from its first byte (1 for a byte that starts none), used to
// skip a whole bad sequence when substituting.
std::size_t utf8SeqLen(unsigned char c)
{
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    if (c >= 0xE0)
        return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2)
        return 2;
    return 1;
}

bool isUtf8Name(const char* code)
{
    return strcasecmp(code, "UTF-8") == 0 || strcasecmp(code, "UTF8") == 0;
}

// One iconv run. With substitute set, an unconvertible input sequence becomes the converted
// form of '?' and conversion goes on; without it the first one fails the run.
bool runIconvInto(const std::string& in, const char* fromCode, const char* toCode, std::string& out,
                  bool substitute)
{
    if (!fromCode || !toCode)
        return false;
    iconv_t cd = converter(toCode, fromCode);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return false;

    std::string question;
    if (substitute) {
        iconv_t q = converter(toCode, "ASCII");
        if (q != reinterpret_cast<iconv_t>(-1)) {
            char qin[] = "?";
            char qout[16];
            char* ip = qin;
            char* op = qout;
            size_t il = 1;
            size_t ol = sizeof qout;
            if (iconv(q, &ip, &il, &op, &ol) != static_cast<size_t>(-1))
                question.assign(qout, op);
        }
        if (question.empty())
            question = "?";
        iconv(cd, nullptr, nullptr, nullptr, nullptr); // q may be cd itself (from ASCII)
    }

    const bool fromUtf8 = isUtf8Name(fromCode);
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    std::string buf(in.size() * 4 + 16, '\0');
    bool ok = true;
    for (;;) {
        char* op = &buf[0];
        size_t ol = buf.size();
        const size_t r = iconv(cd, il ? &ip : nullptr, &il, &op, &ol);
        out.append(&buf[0], op);
        if (r != static_cast<size_t>(-1)) {
            if (il == 0) {
                // Flush any shift state.
                op = &buf[0];
                ol = buf.size();
                iconv(cd, nullptr, nullptr, &op, &ol);
                out.append(&buf[0], op);
                break;
            }
            continue;
        }
        if (errno == E2BIG)
            continue;
        if ((errno == EILSEQ || errno == EINVAL) && substitute) {
            // Skip the bad sequence: one byte, or in UTF-8 the lead byte and whatever
            // continuation bytes belong to it, so a following good character is kept.
            size_t skip = 1;
            if (fromUtf8) {
                const size_t seq = utf8SeqLen(static_cast<unsigned char>(*ip));
                while (skip < seq && skip < il
                       && (static_cast<unsigned char>(ip[skip]) & 0xC0) == 0x80)
                    ++skip;
            }
            ip += skip;
            il -= skip;
            out += question;
            if (il == 0)
                break;
            continue;
        }
        ok = false;
        break;
    }
    if (!ok)
        out.clear();
    return ok;
}

// in and out may be the same string: the result is built apart and moved in at the end.
bool runIconv(const std::string& in, const char* fromCode, const char* toCode, std::string& out,
              bool substitute)
{
    std::string result;
    const bool ok = runIconvInto(in, fromCode, toCode, result, substitute);
    out.swap(result);
    if (!ok)
        out.clear();
    return ok;
}

} // namespace

bool tzConvert(const std::string& in, const char* fromCode, const char* toCode, std::string& out)
{
    return runIconv(in, fromCode, toCode, out, false);
}

std::string gbkToUtf8(const std::string& gbk)
{
    std::string out;
    if (!runIconv(gbk, "GBK", "UTF-8", out, true)) {
        // No converter: keep ASCII, mark the rest.
        out.clear();
        for (unsigned char c : gbk)
            out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

std::string utf8ToGbk(const std::string& utf8)
{
    std::string out;
    if (!runIconv(utf8, "UTF-8", "GBK", out, true)) {
        out.clear();
        for (unsigned char c : utf8)
            out += c < 0x80 ? static_cast<char>(c) : '?';
    }
    return out;
}

bool isValidUtf8(const std::string& s)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(s.data());
    const std::size_t n = s.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char c = p[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t len;
        unsigned int cp;
        if (c >= 0xC2 && c <= 0xDF) {
            len = 2;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            len = 3;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            len = 4;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (n - i < len)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        if (cp >= 0xD800 && cp <= 0xDFFF)
            return false;
        i += len;
    }
    return true;
}

bool gbkToWide(const std::string& gbk, std::wstring& out)
{
    out.clear();
    std::string bytes;
    if (!tzConvert(gbk, "GBK", "WCHAR_T", bytes) || bytes.size() % sizeof(wchar_t) != 0)
        return false;
    out.resize(bytes.size() / sizeof(wchar_t));
    if (!bytes.empty())
        std::memcpy(&out[0], bytes.data(), bytes.size());
    return true;
}

bool wideToGbk(const std::wstring& wide, std::string& out)
{
    const std::string bytes(reinterpret_cast<const char*>(wide.data()),
                            wide.size() * sizeof(wchar_t));
    return tzConvert(bytes, "WCHAR_T", "GBK", out);
}

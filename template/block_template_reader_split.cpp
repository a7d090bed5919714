#include "template/block_template_reader.h"

#include "platform/mbcs/mbcs.h"
#include "template/key_text_value.h"

int CBlockTemplateReader::SplitString(CString text, char sep, CStringArray& pieces) {
  pieces.RemoveAll();
  text.Trim();
  if (text.IsEmpty()) return 0;
  // One pass over the characters: a long list costs its length, not its length times
  // its number of pieces.
  const char* s = text;
  const std::size_t len = static_cast<std::size_t>(text.GetLength());
  std::size_t pieceStart = 0;
  for (std::size_t pos = 0; pos < len;) {
    const std::size_t n = tz::mbcsCharLen(s, len, pos);
    if (n == 1 && s[pos] == sep) {
      pieces.Add(tzkey::Trimmed(CString(s + pieceStart, static_cast<int>(pos - pieceStart))));
      pieceStart = pos + 1;
    }
    pos += n;
  }
  // What follows the last separator is kept as it stands, blanks in front included.
  pieces.Add(CString(s + pieceStart, static_cast<int>(len - pieceStart)));
  return 1;
}

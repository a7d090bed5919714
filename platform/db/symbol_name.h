#pragma once

// Whether a name may be given to a symbol table record: not empty, no control character,
// none of < > / \ " : ; ? * | , = ` (looked for by characters, so the trail byte of a
// double-byte character never counts). Block names may begin with '*' (anonymous and
// layout blocks).
bool tzIsValidSymbolName(const char* name, bool allowLeadingStar);

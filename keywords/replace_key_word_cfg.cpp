/*
 * Keeps a keyword and its replacement exactly as given; nothing here checks the brackets or trims
 * either string.
 */
#include "keywords/replace_key_word_cfg.h"

CReplaceKeyWordCfg::CReplaceKeyWordCfg() = default;

CReplaceKeyWordCfg::CReplaceKeyWordCfg(const CString& keyWord, const CString& value)
    : m_keyWord(keyWord), m_value(value) {}

CReplaceKeyWordCfg::CReplaceKeyWordCfg(const CReplaceKeyWordCfg& other) = default;

CReplaceKeyWordCfg& CReplaceKeyWordCfg::operator=(const CReplaceKeyWordCfg& other) = default;

CReplaceKeyWordCfg::~CReplaceKeyWordCfg() = default;

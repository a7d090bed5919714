#pragma once
// Operations on block definitions: the readers of a template block's keyword texts
// (template/), the title-block keyword operations (keywords/), and the block utilities
// and viewport operations of composition (layout/). Each library declares and defines its
// own family; this class joins them under the one name the print module calls. It has
// no data; a default-constructed instance serves for every call.
#include "keywords/block_keyword_texts.h"
#include "layout/block_composition_ops.h"
#include "template/block_template_reader.h"

class CAcadBlockTableMgr : public CBlockTemplateReader, public CBlockKeywordTexts, public CBlockCompositionOps {};

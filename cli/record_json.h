#pragma once
// The library's records as JSON objects whose keys are the records' member names, text
// in UTF-8, points as [x, y, z] and colours as their colour index.
#include <nlohmann/json_fwd.hpp>

class CLayoutXrecord;
class CTemplateParam;
class CTemplateTable;
class CRemark;
class CScaleRuler;
class CBorderConfig;

// Every persisted field of the print record, in stored order. A stored handle is shown
// as hexadecimal text (null when never set); beside each, the id it resolves to in the
// working database, shown as that object's handle (null when it resolves to nothing).
nlohmann::ordered_json tzLayoutRecordJson(const CLayoutXrecord& record);
nlohmann::ordered_json tzTemplateParamJson(const CTemplateParam& param);
nlohmann::ordered_json tzTemplateTableJson(const CTemplateTable& table);
nlohmann::ordered_json tzRemarkJson(const CRemark& remark);
nlohmann::ordered_json tzScaleRulerJson(const CScaleRuler& ruler);
// The persisted texts of a border configuration.
nlohmann::ordered_json tzBorderConfigJson(const CBorderConfig& config);

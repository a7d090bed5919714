/*
 * Keeps one process-wide list of plot devices with their papers and answers paper queries from it.
 * The list starts as the built-in one and can be replaced whole from a JSON file or set back. A
 * file is read, parsed and checked into a separate list first, and that list is moved into place
 * only when all of it has passed. Queries copy papers out, so their results do not change when the
 * list is replaced later.
 */
#include "services/print_device_mgr.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/mbcs/code_page.h"
#include "platform/mbcs/mbcs.h"

namespace {

struct Device {
  CString name;
  std::vector<CPaperConfig> papers;
};

// Builds one paper list and gives each device its own copy. The normal name is put together from
// the table row: the A3x3 row becomes "GB_A3x3_(891.00_x_420.00_MM)", with "ISO" in front instead
// when the iso flag is set.
std::vector<Device> builtInCatalogue() {
  struct Size {
    const char* local;
    int width, height;  // millimetres, as the normal name writes them
    bool iso;
  };
  static const Size sizes[] = {
      {"A0", 1189, 841, true},
      {"A1", 841, 594, true},
      {"A2", 594, 420, true},
      {"A3", 420, 297, true},
      {"A4", 297, 210, true},
      // Lengthened papers: a short side of the base size, the long side a multiple.
      {"A3x3", 891, 420, false},
      {"A3x4", 1189, 420, false},
      {"A4x3", 630, 297, false},
      {"A4x4", 841, 297, false},
      {"A4x5", 1051, 297, false},
      {"A0x2", 1682, 1189, false},
      {"A0x3", 2523, 1189, false},
      {"A1x3", 1783, 841, false},
      {"A1x4", 2378, 841, false},
      {"A2x3", 1261, 594, false},
      {"A2x4", 1682, 594, false},
      {"A2x5", 2102, 594, false},
      {"A3x5", 1486, 420, false},
      {"A3x6", 1783, 420, false},
      {"A3x7", 2080, 420, false},
  };
  std::vector<CPaperConfig> papers;
  for (const Size& s : sizes) {
    CString normal;
    normal.Format("%s_%s_(%d.00_x_%d.00_MM)", s.iso ? "ISO" : "GB", s.local, s.width, s.height);
    papers.emplace_back(normal, CString(s.local));
  }
  std::vector<Device> devices;
  for (const char* name : {"tzprint-pdf", "tzprint-png", "tzprint-svg"}) devices.push_back(Device{name, papers});
  return devices;
}

// Built at the first call and returned by reference, so that an assignment to the result replaces
// the list for every later query.
std::vector<Device>& catalogue() {
  static std::vector<Device> devices = builtInCatalogue();
  return devices;
}

// A UTF-8 text of the file as code page 936; false when it has no form there.
bool toGbk(const nlohmann::json& value, CString& out) {
  if (!value.is_string()) return false;
  std::string gbk;
  if (!tzConvert(value.get<std::string>(), "UTF-8", "GBK", gbk)) return false;
  out = CString(gbk);
  return true;
}

// Stops at the first fault and puts its place in what, for example "devices[0].papers[2]". Devices
// that passed before the fault are already in the output by then, so the caller must drop the list
// on false. An empty "devices" array is accepted and gives a catalogue without devices.
bool parseCatalogue(const nlohmann::json& doc, std::vector<Device>& devices, std::string& what) {
  if (!doc.is_object() || !doc.contains("devices") || !doc["devices"].is_array()) {
    what = "expected an object with a \"devices\" array";
    return false;
  }
  const nlohmann::json& list = doc["devices"];
  for (std::size_t d = 0; d < list.size(); ++d) {
    const std::string where = "devices[" + std::to_string(d) + "]";
    const nlohmann::json& dev = list[d];
    Device device;
    if (!dev.is_object() || !dev.contains("name") || !toGbk(dev["name"], device.name) || device.name.IsEmpty()) {
      what = where + ": expected a \"name\" text (of code page 936 characters)";
      return false;
    }
    if (!dev.contains("papers") || !dev["papers"].is_array() || dev["papers"].empty()) {
      what = where + ": expected a non-empty \"papers\" array";
      return false;
    }
    const nlohmann::json& papers = dev["papers"];
    for (std::size_t p = 0; p < papers.size(); ++p) {
      const std::string at = where + ".papers[" + std::to_string(p) + "]";
      const nlohmann::json& paper = papers[p];
      CPaperConfig config;
      if (!paper.is_object() || !paper.contains("normal") || !toGbk(paper["normal"], config.m_normalName) ||
          config.m_normalName.IsEmpty()) {
        what = at + ": expected a \"normal\" name text (of code page 936 characters)";
        return false;
      }
      // "local" is optional: when it is absent the shown name stays empty, but a value that is
      // present and not a convertible text refuses the file.
      if (paper.contains("local") && !toGbk(paper["local"], config.m_localName)) {
        what = at + ": \"local\" must be a text of code page 936 characters";
        return false;
      }
      device.papers.push_back(config);
    }
    devices.push_back(device);
  }
  return true;
}

}  // namespace

int CAcadPrintDeviceMgr::GetLocalPrintPaper(const CString& device, CArray<CPaperConfig, CPaperConfig&>& papers) {
  papers.RemoveAll();
  for (const Device& d : catalogue()) {
    if (_mbsicmp(d.name, device) != 0) continue;
    // Taken by value because Add takes a non-const reference, which cannot bind to an element of
    // the const device.
    for (CPaperConfig p : d.papers) papers.Add(p);
    // The first device with the name wins; a later duplicate in a loaded file is never reached.
    break;
  }
  return static_cast<int>(papers.GetSize());
}

bool CAcadPrintDeviceMgr::LoadCatalogue(const char* jsonPath, CString& error) {
  error.Empty();
  const std::string path = jsonPath != nullptr ? jsonPath : "";
  std::ifstream in(path, std::ios::binary);
  if (path.empty() || !in) {
    error.Format("%s: the paper catalogue cannot be read", path.c_str());
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // With exceptions turned off, a syntax error comes back as a discarded value instead of being
  // thrown.
  nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    // Parse again with exceptions to learn where the text goes wrong; they stay in here.
    std::string what = "not JSON";
    try {
      const nlohmann::json again = nlohmann::json::parse(text.str());
      (void)again;
    } catch (const nlohmann::json::parse_error& e) {
      what = e.what();
    }
    error.Format("%s: %s", path.c_str(), what.c_str());
    return false;
  }
  std::vector<Device> devices;
  std::string what;
  if (!parseCatalogue(doc, devices, what)) {
    error.Format("%s: %s", path.c_str(), what.c_str());
    return false;
  }
  // Reached only after the whole file passed, which is why a refused file leaves the old catalogue
  // untouched.
  catalogue() = std::move(devices);
  return true;
}

void CAcadPrintDeviceMgr::UseBuiltInCatalogue() { catalogue() = builtInCatalogue(); }

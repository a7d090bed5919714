/*
 * Turns the run's counters into lines for the user: skipped kinds, then failure reasons, then
 * self-containing blocks; the maps yield their lines in key order, and reasons are copied without
 * conversion from GBK.
 */
#include "plot/plot_report.h"
#include "platform/mbcs/code_page.h"

std::vector<std::string> TzPlotReport::warnings() const {
  std::vector<std::string> out;
  for (const auto& kind : skipped)
    out.push_back(std::to_string(kind.second) + (kind.second == 1 ? " entity" : " entities") + " of kind " +
                  gbkToUtf8(kind.first) + " not drawn");
  for (const auto& why : failed)
    out.push_back(std::to_string(why.second) + (why.second == 1 ? " entity" : " entities") +
                  " not drawn: " + why.first);
  for (const std::string& name : selfInserting)
    out.push_back("block '" + gbkToUtf8(name) + "' contains itself; drawn once");
  return out;
}

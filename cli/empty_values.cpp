/*
 * Attaches one check to the options that take a value, then descends into the commands, so call it
 * after they are defined.
 */
#include "cli/empty_values.h"

#include <CLI/CLI.hpp>

void tzRefuseEmptyValues(CLI::App& app) {
  static const CLI::Validator nonEmpty(
      [](std::string& value) {
        return value.empty() ? std::string("an empty value is not a value") : std::string();
      },
      "", "non-empty");
  for (CLI::Option* opt : app.get_options())
    if (opt->get_type_size() != 0) opt->check(nonEmpty);  // flags take no value
  // The empty filter lists the defined subcommands, not just those parsed.
  for (CLI::App* sub : app.get_subcommands({})) tzRefuseEmptyValues(*sub);
}

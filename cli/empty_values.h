#pragma once
namespace CLI {
class App;
}

// Makes an empty value ("--layout ''", "--position-window=") bad usage for every option
// and argument of the program and its commands, instead of a value taken as absent.
void tzRefuseEmptyValues(CLI::App& app);

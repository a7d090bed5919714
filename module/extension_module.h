#pragma once

// The library's place in the host's chain of extension modules (through which the host
// finds the library's resources). Here it is a registration flag.
class CTzExtensionModule {
 public:
  // True when the module joined now; false when it was already in the chain.
  bool Join();
  // True when the module left now; false when it was not in the chain.
  bool Leave();
  bool IsJoined() const { return m_joined; }

 private:
  bool m_joined = false;
};

// The library's module.
CTzExtensionModule& tzExtensionModule();

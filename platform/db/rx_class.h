/*
 * Describes classes at run time as a chain of AcRxClass objects linked from child to parent, and
 * gives each class that uses the macros its kind tests and checked casts. A cast asks the object's
 * virtual isA() for its actual class and walks up the parents from there. Each description is a
 * local static that calls its parent's desc() while being built, so the parent is ready first,
 * whatever the order of the source files.
 */
#pragma once

// Run-time class descriptions: kind tests and checked casts, as the object model
// offers them (isA, isKindOf, desc, cast).
class AcRxClass {
 public:
  // The pointers are kept without copying, so the names and the parent must outlive the
  // description; the macros pass the class name as a string literal.
  AcRxClass(const char* name, const AcRxClass* parent, const char* dxfName = nullptr)
      : m_name(name), m_parent(parent), m_dxfName(dxfName) {}
  const char* name() const { return m_name; }
  const char* dxfName() const { return m_dxfName; }
  const AcRxClass* myParent() const { return m_parent; }
  // Classes are compared by address, not by name. A class counts as derived from itself, and a
  // null argument gives false.
  bool isDerivedFrom(const AcRxClass* other) const {
    for (const AcRxClass* c = this; c != nullptr; c = c->m_parent)
      if (c == other) return true;
    return false;
  }

 private:
  const char* m_name;
  const AcRxClass* m_parent;
  const char* m_dxfName;
};

// Declares desc(), isA(), isKindOf() and cast() for a class.
#define ACRX_DECLARE_MEMBERS(Class)                                                               \
 public:                                                                                          \
  static const AcRxClass* desc();                                                                 \
  virtual const AcRxClass* isA() const { return desc(); }                                         \
  bool isKindOf(const AcRxClass* c) const { return isA()->isDerivedFrom(c); }                     \
  template <class Base>                                                                           \
  static Class* cast(Base* p) {                                                                   \
    return (p != nullptr && p->isKindOf(Class::desc())) ? static_cast<Class*>(p) : nullptr;       \
  }                                                                                               \
  template <class Base>                                                                           \
  static const Class* cast(const Base* p) {                                                       \
    return (p != nullptr && p->isKindOf(Class::desc())) ? static_cast<const Class*>(p) : nullptr; \
  }                                                                                               \
                                                                                                  \
 private:

// Defines desc() in one source file.
#define ACRX_DEFINE_MEMBERS(Class, Parent, DxfName)              \
  const AcRxClass* Class::desc() {                               \
    static const AcRxClass cls(#Class, Parent::desc(), DxfName); \
    return &cls;                                                 \
  }
// For the class at the top: its null parent is what ends the walk in isDerivedFrom.
#define ACRX_DEFINE_ROOT_MEMBERS(Class)                   \
  const AcRxClass* Class::desc() {                        \
    static const AcRxClass cls(#Class, nullptr, nullptr); \
    return &cls;                                          \
  }

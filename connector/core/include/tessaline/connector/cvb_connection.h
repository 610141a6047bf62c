#pragma once
// The connection object handed to clients: reads the projects, modules and members of the
// environment it was given. Errors: AutomationError for the cases of its own table below,
// IdeError for everything else the environment refuses.
//
//  member                         case               number      source
//  GetComponentCode               index not 1..count 0x800403E8  Bridgeway.m_VBEonnection
//  GetComponentCode               empty name         0x800403EA  Bridgeway.m_VBEonnection
//  GetComponentCode               module not found   0x800403EB  Bridgeway.CVBConnection
//  GetComponentMembers, -Code     index not 1..count 0x800403E9  Bridgeway.CVBConnection
//  GetComponentMembers, -Code     empty name         0x800403EA  Bridgeway.CVBConnection

#include <string>
#include <string_view>
#include <vector>

#include "tessaline/connector/component_item.h"
#include "tessaline/ide/member.h"
#include "tessaline/ide/vb_component.h"
#include "tessaline/ide/vbe.h"

namespace tessaline::connector {

inline constexpr std::string_view kConnectionSource = "Bridgeway.CVBConnection";
// The source the component-code checks have always raised with; clients compare it.
inline constexpr std::string_view kCodeCheckSource = "Bridgeway.m_VBEonnection";

// Description strings of the interface (the clients' type information shows them).
inline constexpr std::string_view kGetVBENameDescription = "Returns the name of the IDE.";
inline constexpr std::string_view kGetActiveProjectDescription = "Returns the name of the active project.";
inline constexpr std::string_view kGetActiveCodeModuleDescription = "Returns the sources of the active module.";
inline constexpr std::string_view kGetComponentsDescription = "Returns the number of the modules in active project.";

class CVBConnection {
 public:
  // The environment must outlive every call made after it is set.
  void SetVBE(ide::VBE& myVBE) { vbe_ = &myVBE; }

  std::string GetVBEName() const;
  std::string GetActiveProject() const;
  // The whole text of the module in the active code pane.
  std::string GetActiveCodeModule() const;
  int GetComponents() const;
  std::string GetComponentName(std::int32_t Item) const;
  std::string GetComponentCode(const ComponentItem& Item) const;
  // The members that lie after the declarations section, in the environment's order.
  std::vector<ide::Member> GetComponentMembers(const ComponentItem& Item);
  // A method's text from its header line through the closing "End Sub" or "End Function"
  // (compared after trimming blanks, in exactly that case), each line followed by CR LF; an
  // empty text for other members.
  std::string GetMemberCode(const ComponentItem& Item, const ide::Member& member) const;

  // The last result of GetComponentMembers.
  const std::vector<ide::Member>& Members() const { return members_; }

 private:
  ide::VBE& Vbe() const;
  ide::VBComponent& ComponentFor(const ComponentItem& item) const;
  // Raises the index or name error of the table for an Item the check refuses.
  void CheckItem(const ComponentItem& item, std::int32_t index_number, std::string_view source) const;

  ide::VBE* vbe_ = nullptr;
  std::vector<ide::Member> members_;
};

}  // namespace tessaline::connector

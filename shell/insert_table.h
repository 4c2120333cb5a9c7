// The texts that the Insert menu types into the editor: each command or keyword with the pattern
// of its parameters. Plain C++, so that the table is tested natively against the menu resource.
#pragma once
#include <string_view>

namespace tavrin::shell {

// The text of Insert menu item `id`; empty for an id that has no item.
std::string_view InsertText(int id);

} // namespace tavrin::shell

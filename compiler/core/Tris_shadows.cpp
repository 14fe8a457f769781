/*
 * Accepts shadow writes, effects and reloads without emitting anything, and reports no register as
 * a shadow.
 */
#include "core/Tris_shadows.h"

namespace quarlo {

void Write_tris_shadow(std::string_view, std::string_view) { }
void Write_tris_shadow_bit(std::string_view, std::string_view, int) { }
bool Is_shadow_register(std::string_view) { return false; }
void Emit_shadow_effect(std::string_view) { }
void Emit_shadow_reload(std::string_view) { }

}  // namespace quarlo

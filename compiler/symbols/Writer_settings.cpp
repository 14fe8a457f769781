/*
 * Provides the single shared instance of the instruction writer's settings copy.
 */
#include "symbols/Writer_settings.h"

namespace quarlo {

Writer_settings_record Writer_settings;

}  // namespace quarlo

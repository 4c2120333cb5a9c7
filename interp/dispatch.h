/*
 * Declares the one call that carries out a parsed line.
 */
#pragma once
#include "interp/parsed_line.h"

namespace tavrin {

StatusCode Dispatch(ParsedLine& line);

} // namespace tavrin

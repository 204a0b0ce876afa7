#pragma once

namespace ember {

// Registers every UI component type with its template field reader.
void RegisterUiComponents();

}  // namespace ember

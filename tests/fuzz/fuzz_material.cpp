// Fuzz target: material files.
#include "engine/render/material.h"
#include "tests/fuzz/fuzz_support.h"

static int FuzzMaterial(const uint8_t* data, size_t size) {
  ember::fuzz::EnsureApp();
  // The result is dropped: the check is only that reading any text does not crash.
  ember::Material::FromText(ember::fuzz::Text(data, size), "Fuzz/Material");
  return 0;
}

EMBERFALL_FUZZ_TARGET(material, FuzzMaterial)

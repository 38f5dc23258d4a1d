/*
 * Registers TextMesh and binds its fields to the names reflection uses for them; there is no
 * layout or drawing logic here.
 */
#include "engine/ui/TextMesh.h"

namespace engine {

ENGINE_REGISTER(TextMesh, Component, "TextMesh")

void TextMesh::Reflect(FieldsBuilder<TextMesh>& b) {
  b.Field("text", &TextMesh::text)
      .Field("font", &TextMesh::font)
      .Field("fontSize", &TextMesh::fontSize)
      .Field("characterSize", &TextMesh::characterSize)
      .Field("anchor", &TextMesh::anchor)
      .Field("color", &TextMesh::color)
      .Field("richText", &TextMesh::richText);
}

}  // namespace engine

// The built-in serializers' payload layouts.
#include "persistence/types/STWTypes_Builtin.h"

#include "persistence/format/STWReader.h"
#include "persistence/format/STWWriter.h"

namespace Tamsel::Stowen {

// Primitives: the primitive encodings.
void STWType_Byte::Write(const std::uint8_t& data, STWWriter& writer) const {
  // The parameter's C++ type picks the writer overload, and so the encoding. Each Read below must
  // call the reader method for that same type, or every later value in the stream shifts.
  writer.Write(data);
}
std::uint8_t STWType_Byte::Read(STWReader& reader) const {
  return reader.ReadByte();
}
void STWType_Sbyte::Write(const std::int8_t& data, STWWriter& writer) const {
  writer.Write(data);
}
std::int8_t STWType_Sbyte::Read(STWReader& reader) const {
  return reader.ReadSByte();
}
void STWType_Short::Write(const std::int16_t& data, STWWriter& writer) const {
  writer.Write(data);
}
std::int16_t STWType_Short::Read(STWReader& reader) const {
  return reader.ReadInt16();
}
void STWType_Ushort::Write(const std::uint16_t& data, STWWriter& writer) const {
  writer.Write(data);
}
std::uint16_t STWType_Ushort::Read(STWReader& reader) const {
  return reader.ReadUInt16();
}
void STWType_Int::Write(const std::int32_t& data, STWWriter& writer) const {
  // STWType_Enum writes and reads the same way; the two differ in identifier and registered type,
  // not in payload.
  writer.Write(data);
}
std::int32_t STWType_Int::Read(STWReader& reader) const {
  return reader.ReadInt32();
}
void STWType_Uint::Write(const std::uint32_t& data, STWWriter& writer) const {
  writer.Write(data);
}
std::uint32_t STWType_Uint::Read(STWReader& reader) const {
  return reader.ReadUInt32();
}
void STWType_Long::Write(const std::int64_t& data, STWWriter& writer) const {
  writer.Write(data);
}
std::int64_t STWType_Long::Read(STWReader& reader) const {
  return reader.ReadInt64();
}
void STWType_Ulong::Write(const std::uint64_t& data, STWWriter& writer) const {
  writer.Write(data);
}
std::uint64_t STWType_Ulong::Read(STWReader& reader) const {
  return reader.ReadUInt64();
}
void STWType_Float::Write(const float& data, STWWriter& writer) const {
  writer.Write(data);
}
float STWType_Float::Read(STWReader& reader) const {
  return reader.ReadSingle();
}
void STWType_Double::Write(const double& data, STWWriter& writer) const {
  writer.Write(data);
}
double STWType_Double::Read(STWReader& reader) const {
  return reader.ReadDouble();
}
void STWType_Decimal::Write(const Decimal& data, STWWriter& writer) const {
  writer.Write(data);
}
Decimal STWType_Decimal::Read(STWReader& reader) const {
  return reader.ReadDecimal();
}
void STWType_Bool::Write(const bool& data, STWWriter& writer) const {
  writer.Write(data);
}
bool STWType_Bool::Read(STWReader& reader) const {
  return reader.ReadBoolean();
}
void STWType_Char::Write(const char16_t& data, STWWriter& writer) const {
  // One UTF-16 code unit. A character above U+FFFF takes two units and can't be held in a single
  // value.
  writer.Write(data);
}
char16_t STWType_Char::Read(STWReader& reader) const {
  return reader.ReadChar();
}
void STWType_String::Write(const std::string& data, STWWriter& writer) const {
  writer.Write(data);
}
std::string STWType_String::Read(STWReader& reader) const {
  return reader.ReadString();
}

void STWType_DateTime::Write(const DateTime& data, STWWriter& writer) const {
  // Only the ticks are stored; the kind is dropped.
  writer.Write(data.ticks);
}
DateTime STWType_DateTime::Read(STWReader& reader) const {
  const std::int64_t ticks = reader.ReadInt64();
  // Rejects damaged data before a DateTime is built from it. Both 0 and MaxTicks are accepted.
  if (ticks < 0 || ticks > DateTime::MaxTicks) {
    throw STWInvalidDataException("Invalid date ticks: " + std::to_string(ticks));
  }
  // The payload has no kind, so a value written with another kind comes back as Unspecified.
  return {ticks, DateTime::Kind::Unspecified};
}

void STWType_Enum::Write(const std::int32_t& data, STWWriter& writer) const {
  // The data is already a number here: STWPassValue and WriteBoxed convert the enumeration before
  // calling.
  writer.Write(data);
}
std::int32_t STWType_Enum::Read(STWReader& reader) const {
  return reader.ReadInt32();
}

void STWType_Bounds::Write(const Bounds& data, STWWriter& writer) const {
  // The payload holds the full size, not the extents kept in memory, so Read has to halve it.
  writer.Write(data.center);
  writer.Write(data.size());
}
Bounds STWType_Bounds::Read(STWReader& reader) const {
  Bounds b;
  b.center = reader.ReadVector3();
  const Vector3 size = reader.ReadVector3();
  // Example: a stored size of 3 on one axis becomes an extent of 1.5.
  b.extents = {size.x * 0.5f, size.y * 0.5f, size.z * 0.5f};
  return b;
}

void STWType_Color::Write(const Color& data, STWWriter& writer) const {
  writer.Write(data);
}
Color STWType_Color::Read(STWReader& reader) const {
  return reader.ReadColor();
}

void STWType_Color32::Write(const Color32& data, STWWriter& writer) const {
  // Four single bytes in the order r, g, b, a. This differs from STWType_Color, which leaves its
  // layout to the writer's Color overload.
  writer.Write(data.r);
  writer.Write(data.g);
  writer.Write(data.b);
  writer.Write(data.a);
}
Color32 STWType_Color32::Read(STWReader& reader) const {
  Color32 c;
  // One read per statement fixes the order; as arguments of one function call, the reads could run
  // in any order.
  c.r = reader.ReadByte();
  c.g = reader.ReadByte();
  c.b = reader.ReadByte();
  c.a = reader.ReadByte();
  return c;
}

void STWType_Gradient::Write(const Gradient& data, STWWriter& writer) const {
  // Color keys come before alpha keys, and Read must take the two arrays in that order. Each array
  // has its own length, so the numbers of keys may differ.
  writer.WriteArray<GradientColorKey>(data.colorKeys);
  writer.WriteArray<GradientAlphaKey>(data.alphaKeys);
}
Gradient STWType_Gradient::Read(STWReader& reader) const {
  Gradient g;
  g.colorKeys = reader.ReadArray<GradientColorKey>();
  g.alphaKeys = reader.ReadArray<GradientAlphaKey>();
  return g;
}

void STWType_GradientAlphaKey::Write(const GradientAlphaKey& data, STWWriter& writer) const {
  // The alpha comes before its time. Swapping the two would go unnoticed on reading, since both
  // are plain floats.
  writer.Write(data.alpha);
  writer.Write(data.time);
}
GradientAlphaKey STWType_GradientAlphaKey::Read(STWReader& reader) const {
  GradientAlphaKey k;
  k.alpha = reader.ReadSingle();
  k.time = reader.ReadSingle();
  return k;
}

void STWType_GradientColorKey::Write(const GradientColorKey& data, STWWriter& writer) const {
  // The writer's overload lays out the whole key, while Read takes it apart by hand. That overload
  // must therefore keep to color first, then time.
  writer.Write(data);
}
GradientColorKey STWType_GradientColorKey::Read(STWReader& reader) const {
  GradientColorKey k;
  k.color = reader.ReadColor();
  k.time = reader.ReadSingle();
  return k;
}

void STWType_Matrix4X4::Write(const Matrix4x4& data, STWWriter& writer) const {
  // Walks the outer index of m first: m[0][0], m[0][1] and so on, with no count in front. Read
  // uses the same nesting; swapping the loops on one side would transpose the matrix.
  for (const auto& column : data.m) {
    for (float v : column) writer.Write(v);
  }
}
Matrix4x4 STWType_Matrix4X4::Read(STWReader& reader) const {
  Matrix4x4 m;
  for (auto& column : m.m) {
    // Both loop variables must be references, or the values read would land in copies and m would
    // stay unfilled.
    for (float& v : column) v = reader.ReadSingle();
  }
  return m;
}

void STWType_Quaternion::Write(const Quaternion& data, STWWriter& writer) const {
  // Borrows the writer's Vector4 overload, so x, y, z, w must go out as the four floats that Read
  // takes one by one.
  writer.Write(Vector4{data.x, data.y, data.z, data.w});
}
Quaternion STWType_Quaternion::Read(STWReader& reader) const {
  Quaternion q;
  q.x = reader.ReadSingle();
  q.y = reader.ReadSingle();
  q.z = reader.ReadSingle();
  q.w = reader.ReadSingle();
  return q;
}

void STWType_Rect::Write(const Rect& data, STWWriter& writer) const {
  // Position first, then size, packed into a Vector4. The payload looks the same as that of a
  // Vector4 or Quaternion; only the serializer's identifier tells them apart.
  writer.Write(Vector4{data.x, data.y, data.width, data.height});
}
Rect STWType_Rect::Read(STWReader& reader) const {
  Rect r;
  r.x = reader.ReadSingle();
  r.y = reader.ReadSingle();
  r.width = reader.ReadSingle();
  r.height = reader.ReadSingle();
  return r;
}

void STWType_Vector2::Write(const Vector2& data, STWWriter& writer) const {
  // Written as two separate floats, matching the two ReadSingle calls in Read.
  writer.Write(data.x);
  writer.Write(data.y);
}
Vector2 STWType_Vector2::Read(STWReader& reader) const {
  Vector2 v;
  v.x = reader.ReadSingle();
  v.y = reader.ReadSingle();
  return v;
}

void STWType_Vector3::Write(const Vector3& data, STWWriter& writer) const {
  writer.Write(data);
}
Vector3 STWType_Vector3::Read(STWReader& reader) const {
  return reader.ReadVector3();
}

void STWType_Vector4::Write(const Vector4& data, STWWriter& writer) const {
  // STWType_Quaternion and STWType_Rect use this same overload, so a change to its layout affects
  // all three types.
  writer.Write(data);
}
Vector4 STWType_Vector4::Read(STWReader& reader) const {
  // Read component by component in the order x, y, z, w, as for the quaternion.
  Vector4 v;
  v.x = reader.ReadSingle();
  v.y = reader.ReadSingle();
  v.z = reader.ReadSingle();
  v.w = reader.ReadSingle();
  return v;
}

// Defines the accessor for one serializer. The local static is built on the first call, so it is
// ready even when used during the start-up of other globals, and each call returns the same
// object, which lets pointers be compared.
#define LG_STW_INSTANCE(Name)                      \
  const STWType_##Name& STWTypes_Builtin::Name() { \
    static const STWType_##Name instance;          \
    return instance;                               \
  }
// The order of these lines has no effect. A new serializer needs a line here and also an entry in
// All(), or the registry won't find it.
LG_STW_INSTANCE(Byte)
LG_STW_INSTANCE(Sbyte)
LG_STW_INSTANCE(Short)
LG_STW_INSTANCE(Ushort)
LG_STW_INSTANCE(Int)
LG_STW_INSTANCE(Uint)
LG_STW_INSTANCE(Long)
LG_STW_INSTANCE(Ulong)
LG_STW_INSTANCE(Float)
LG_STW_INSTANCE(Double)
LG_STW_INSTANCE(Decimal)
LG_STW_INSTANCE(Bool)
LG_STW_INSTANCE(Char)
LG_STW_INSTANCE(String)
LG_STW_INSTANCE(DateTime)
LG_STW_INSTANCE(Enum)
LG_STW_INSTANCE(Bounds)
LG_STW_INSTANCE(Color)
LG_STW_INSTANCE(Color32)
LG_STW_INSTANCE(Gradient)
LG_STW_INSTANCE(GradientAlphaKey)
LG_STW_INSTANCE(GradientColorKey)
LG_STW_INSTANCE(Matrix4X4)
LG_STW_INSTANCE(Quaternion)
LG_STW_INSTANCE(Rect)
LG_STW_INSTANCE(Vector2)
LG_STW_INSTANCE(Vector3)
LG_STW_INSTANCE(Vector4)
#undef LG_STW_INSTANCE

std::vector<const STWType*> STWTypes_Builtin::All() {
  // This order becomes the registry's scan order, in which the first matching identifier wins. The
  // names call the static accessors, which hide the value types of the same name. The pointers
  // refer to the shared instances, so callers must not delete them.
  return {&Byte(),
          &Sbyte(),
          &Short(),
          &Ushort(),
          &Int(),
          &Uint(),
          &Long(),
          &Ulong(),
          &Float(),
          &Double(),
          &Decimal(),
          &Bool(),
          &Char(),
          &String(),
          &DateTime(),
          &Enum(),
          &Bounds(),
          &Color(),
          &Color32(),
          &Gradient(),
          &GradientAlphaKey(),
          &GradientColorKey(),
          &Matrix4X4(),
          &Quaternion(),
          &Rect(),
          &Vector2(),
          &Vector3(),
          &Vector4()};
}

}  // namespace Tamsel::Stowen

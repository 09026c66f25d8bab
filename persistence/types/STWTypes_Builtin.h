// The 28 built-in serializers with their fixed identifiers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "persistence/types/STWTypeOf.h"
#include "persistence/types/STWValueTypes.h"

namespace Tamsel::Stowen {

// The registry key of the enumeration serializer (it stores any enumeration as its number).
struct STWEnum {};

// Declares a serializer class over a value type with a fixed identifier and minimal payload.
#define LG_STW_BUILTIN(ClassName, ValueT, TypeName, Identifier, MinSize) \
  class ClassName final : public STWTypeOf<ValueT> {                     \
   public:                                                               \
    static constexpr std::int32_t Identifier_ = Identifier;              \
    ClassName() : STWTypeOf<ValueT>(TypeName, Identifier) {}             \
    std::size_t MinPayloadSize() const override { return MinSize; }      \
    void Write(const ValueT& data, STWWriter& writer) const override;    \
    ValueT Read(STWReader& reader) const override;                       \
    using STWTypeOf<ValueT>::Read;                                       \
  };

LG_STW_BUILTIN(STWType_Byte, std::uint8_t, "Byte", 916439771, 1)
LG_STW_BUILTIN(STWType_Sbyte, std::int8_t, "Sbyte", 573011482, 1)
LG_STW_BUILTIN(STWType_Short, std::int16_t, "Short", -1703895623, 2)
LG_STW_BUILTIN(STWType_Ushort, std::uint16_t, "Ushort", -890852121, 2)
LG_STW_BUILTIN(STWType_Int, std::int32_t, "Int", -492304298, 4)
LG_STW_BUILTIN(STWType_Uint, std::uint32_t, "Uint", -388592934, 4)
LG_STW_BUILTIN(STWType_Long, std::int64_t, "Long", -1151967865, 8)
LG_STW_BUILTIN(STWType_Ulong, std::uint64_t, "Ulong", 1994391843, 8)
LG_STW_BUILTIN(STWType_Float, float, "Float", 1849612139, 4)
LG_STW_BUILTIN(STWType_Double, double, "Double", 8440354, 8)
LG_STW_BUILTIN(STWType_Decimal, Decimal, "Decimal", 228129374, 16)
LG_STW_BUILTIN(STWType_Bool, bool, "Bool", -1387430756, 1)
LG_STW_BUILTIN(STWType_Char, char16_t, "Char", 458751860, 1)
LG_STW_BUILTIN(STWType_String, std::string, "String", -34999826, 1)
// Ticks as a signed 64-bit integer; the kind is not stored and reads back as unspecified.
LG_STW_BUILTIN(STWType_DateTime, DateTime, "DateTime", 1825620515, 8)
LG_STW_BUILTIN(STWType_Bounds, Bounds, "Bounds", 590829927, 24)
LG_STW_BUILTIN(STWType_Color, Color, "Color", 852446001, 16)
LG_STW_BUILTIN(STWType_Color32, Color32, "Color32", 1704513340, 4)
// The colour keys as an array payload, then the alpha keys as an array payload.
LG_STW_BUILTIN(STWType_Gradient, Gradient, "Gradient", 1990723148, 8)
LG_STW_BUILTIN(STWType_GradientAlphaKey, GradientAlphaKey, "GradientAlphaKey", 1714343610, 8)
LG_STW_BUILTIN(STWType_GradientColorKey, GradientColorKey, "GradientColorKey", -597382374, 20)
// 16 floats, column by column.
LG_STW_BUILTIN(STWType_Matrix4X4, Matrix4x4, "Matrix4X4", -292611738, 64)
LG_STW_BUILTIN(STWType_Quaternion, Quaternion, "Quaternion", -375130426, 16)
LG_STW_BUILTIN(STWType_Rect, Rect, "Rect", 43317209, 16)
LG_STW_BUILTIN(STWType_Vector2, Vector2, "Vector2", -1248198443, 8)
LG_STW_BUILTIN(STWType_Vector3, Vector3, "Vector3", -328803258, 12)
LG_STW_BUILTIN(STWType_Vector4, Vector4, "Vector4", -124056888, 16)

#undef LG_STW_BUILTIN

// Any enumeration without a serializer of its own, as its signed 32-bit number; reads back as a
// plain 32-bit integer.
class STWType_Enum final : public STWTypeOf<std::int32_t> {
 public:
  static constexpr std::int32_t Identifier_ = -2068971376;
  STWType_Enum() : STWTypeOf<std::int32_t>(typeid(STWEnum), "Enum", Identifier_) {}
  std::size_t MinPayloadSize() const override { return 4; }
  void Write(const std::int32_t& data, STWWriter& writer) const override;
  std::int32_t Read(STWReader& reader) const override;
  using STWTypeOf<std::int32_t>::Read;
};

// One instance of each built-in serializer (constructed on first use).
class STWTypes_Builtin {
 public:
  static const STWType_Byte& Byte();
  static const STWType_Sbyte& Sbyte();
  static const STWType_Short& Short();
  static const STWType_Ushort& Ushort();
  static const STWType_Int& Int();
  static const STWType_Uint& Uint();
  static const STWType_Long& Long();
  static const STWType_Ulong& Ulong();
  static const STWType_Float& Float();
  static const STWType_Double& Double();
  static const STWType_Decimal& Decimal();
  static const STWType_Bool& Bool();
  static const STWType_Char& Char();
  static const STWType_String& String();
  static const STWType_DateTime& DateTime();
  static const STWType_Enum& Enum();
  static const STWType_Bounds& Bounds();
  static const STWType_Color& Color();
  static const STWType_Color32& Color32();
  static const STWType_Gradient& Gradient();
  static const STWType_GradientAlphaKey& GradientAlphaKey();
  static const STWType_GradientColorKey& GradientColorKey();
  static const STWType_Matrix4X4& Matrix4X4();
  static const STWType_Quaternion& Quaternion();
  static const STWType_Rect& Rect();
  static const STWType_Vector2& Vector2();
  static const STWType_Vector3& Vector3();
  static const STWType_Vector4& Vector4();

  // All 28 in table order.
  static std::vector<const STWType*> All();
};

}  // namespace Tamsel::Stowen

// Overloaded: one visitor from several lambdas, for std::visit over the draw commands.
#pragma once

namespace Engine {

template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace Engine

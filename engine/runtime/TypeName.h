#pragma once
// Full type names, namespace included ("tesselka::MonoHelper"), as a type
// prints itself. Objects created for a type are named by it.

#include <string>
#include <typeinfo>

namespace engine {

std::string DemangleTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return DemangleTypeName(typeid(T));
}

}  // namespace engine

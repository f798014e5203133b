/*
 * Finds a field, a type or an enum by the name a format writes for it. Scoped names are split at
 * "::", and types are then searched from the asking type outward through its Parent links to the
 * root, and after that among the roots of the imported formats. The lookups change nothing and
 * give back plain pointers into the format, null when nothing matches, so a result lives no longer
 * than the format that holds it.
 */
#include "structure/Format.h"

#include <algorithm>

namespace kaitai {

namespace {

// "a::b" gives "a" and "b". The result has at least one part, an empty one for an empty string,
// which is why LookUpEnum may take back() unchecked.
std::vector<std::string> SplitScopes(const std::string& scoped) {
    std::vector<std::string> parts;
    std::size_t at = 0;
    while (true) {
        const std::size_t sep = scoped.find("::", at);
        parts.push_back(scoped.substr(at, sep == std::string::npos ? std::string::npos : sep - at));
        if (sep == std::string::npos)
            return parts;
        at = sep + 2;
    }
}

// Each part is looked for in the type reached so far and, as written paths may skip
// a scope, in the types enclosing it.
const TypeDef* Descend(const TypeDef* type, const std::vector<std::string>& parts, std::size_t from) {
    for (std::size_t i = from; type && i < parts.size(); ++i) {
        const TypeDef* found = nullptr;
        for (const TypeDef* scope = type; scope && !found; scope = scope->Parent) {
            const auto it = scope->Types.find(parts[i]);
            if (it != scope->Types.end())
                found = it->second.get();
        }
        type = found;
    }
    return type;
}

const TypeDef* FindPath(const TypeDef* from, const std::vector<std::string>& parts) {
    if (parts.empty())
        return nullptr;
    // The innermost scope that knows the first part decides: when the rest of the path fails from
    // there, the search does not start again further out.
    for (const TypeDef* scope = from; scope; scope = scope->Parent) {
        if (scope->Types.count(parts[0]))
            return Descend(scope, parts, 0);
        // A format's root is named by its id, from inside it as from files importing it.
        if (!scope->Parent && scope->Name == parts[0])
            return Descend(scope, parts, 1);
    }
    // The formats imported, and those they import: a name is known wherever it is imported.
    if (!from->File)
        return nullptr;
    // The list grows while it is walked, so imports are searched breadth-first, and a file already
    // listed is not added again, which ends the walk when formats import each other.
    std::vector<const FormatFile*> files{from->File};
    for (std::size_t i = 0; i < files.size(); ++i)
        for (const auto& import : files[i]->Imports) {
            if (import->Root.Name == parts[0])
                return Descend(&import->Root, parts, 1);
            if (std::find(files.begin(), files.end(), import.get()) == files.end())
                files.push_back(import.get());
        }
    return nullptr;
}

template <typename List> const Attribute* FindIn(const List& list, const std::string& id, int* index) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].Id == id) {
            if (index)
                *index = static_cast<int>(i);
            return &list[i];
        }
    return nullptr;
}

} // namespace

const Attribute* TypeDef::FindSeq(const std::string& id, int* index) const {
    return FindIn(Seq, id, index);
}

const Attribute* TypeDef::FindInstance(const std::string& id, int* index) const {
    return FindIn(Instances, id, index);
}

const TypeDef* TypeDef::LookUpType(const std::string& scoped) const {
    return FindPath(this, SplitScopes(scoped));
}

const EnumType* TypeDef::LookUpEnum(const std::string& scoped) const {
    std::vector<std::string> parts = SplitScopes(scoped);
    const std::string name = parts.back();
    parts.pop_back();
    // A written path fixes the type, and its own enums alone are searched; a bare name climbs the
    // enclosing types instead.
    if (!parts.empty()) {
        const TypeDef* type = FindPath(this, parts);
        if (!type)
            return nullptr;
        const auto it = type->Enums.find(name);
        return it == type->Enums.end() ? nullptr : it->second.get();
    }
    for (const TypeDef* scope = this; scope; scope = scope->Parent) {
        const auto it = scope->Enums.find(name);
        if (it != scope->Enums.end())
            return it->second.get();
    }
    return nullptr;
}

} // namespace kaitai

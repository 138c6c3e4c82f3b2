#pragma once

#include <cstdint>
#include <type_traits>

// How a factory line reaches an object's creator. CallCreator converts the
// parsed operands to the creator's own parameter types and calls it. While a
// hook is set (tests only) the hook takes the call instead, with the creator's
// address and those converted arguments, so a test sees which creator a line
// reached and with what, and no object is made.

using CreatorId = void (*)();

constexpr int CREATOR_ARG_MAX = 10;

struct CreatorArg {
	char cKind;         // 'i' integer, 'f' float, 's' text or none, 'p' part
	int32_t n;
	float f;
	const char* pText;  // lives as long as the line
	void* pPart;
};

struct CreatorCall {
	CreatorId pCreator;
	int nArgs;
	CreatorArg args[CREATOR_ARG_MAX];
};

// What the hook returns is the result of a creator that returns a part; a
// creator that returns a number gives the hook's result as that number.
typedef void* (*CreatorCallHook)(const CreatorCall& call);
void SetCreatorCallHook(CreatorCallHook pHook);
CreatorCallHook GetCreatorCallHook();

template <class R, class... P>
CreatorId MakeCreatorId(R (*pCreate)(P...))
{
	return reinterpret_cast<CreatorId>(pCreate);
}

template <class T>
CreatorArg MakeCreatorArg(T value)
{
	if constexpr (std::is_same_v<T, float>)
		return {'f', 0, value, nullptr, nullptr};
	else if constexpr (std::is_same_v<T, const char*>)
		return {'s', 0, 0, value, nullptr};
	else if constexpr (std::is_pointer_v<T>)
		return {'p', 0, 0, nullptr, value};
	else {
		static_assert(std::is_integral_v<T>, "creators take integers, floats, texts and parts");
		return {'i', (int32_t)value, 0, nullptr, nullptr};
	}
}

template <class R, class... P, class... A>
R CallCreator(R (*pCreate)(P...), A... args)
{
	static_assert(sizeof...(P) == sizeof...(A), "one operand a parameter");
	static_assert(sizeof...(P) <= CREATOR_ARG_MAX, "a call record holds the arguments");
	if (CreatorCallHook pHook = GetCreatorCallHook()) {
		const CreatorCall call{MakeCreatorId(pCreate), (int)sizeof...(P), {MakeCreatorArg<P>(static_cast<P>(args))...}};
		if constexpr (std::is_void_v<R>) {
			pHook(call);
			return;
		} else if constexpr (std::is_pointer_v<R>) {
			return static_cast<R>(pHook(call));
		} else {
			return static_cast<R>(reinterpret_cast<intptr_t>(pHook(call)));
		}
	}
	return pCreate(static_cast<P>(args)...);
}

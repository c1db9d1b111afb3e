#pragma once
// Generic copy of published properties between objects of any classes.

class TZuObject;

// Copies every published property of source to the property of the same
// name in target, when target publishes it with a setter and a matching
// kind (integers, enumerations and sets copy as ordinals; an object-typed
// property copies the reference, not the object). A string property named
// "Name" in any letter case is never copied: names identify objects.
void CopyPublishedProperties(TZuObject *source, TZuObject *target);

#pragma once
// Errors of the domain-model layer.

#include "zu/objects/zuexception.h"

class EVLMException : public EZuException {
public:
    using EZuException::EZuException;
};

class EVLMListException : public EVLMException {
public:
    using EVLMException::EVLMException;
};

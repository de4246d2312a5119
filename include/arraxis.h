// The run-time library of programs translated from the M language: all that such a program includes.
#pragma once

#include "arraxis/console.h"
#include "arraxis/constants.h"
#include "arraxis/conversions.h"
#include "arraxis/display.h"
#include "arraxis/errors.h"
#include "arraxis/figures.h"
#include "arraxis/lists.h"
#include "arraxis/manipulation.h"
#include "arraxis/object.h"
#include "arraxis/predicates.h"
#include "arraxis/runtime.h"
#include "arraxis/scalar.h"
#include "arraxis/subscripts.h"
#include "arraxis/system.h"
#include "arraxis/value.h"
#include "arraxis/variables.h"

// Graphics objects by their handles: properties, searching and deleting. The root object is 0.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// Sets a property, or name/value pairs, on every object of h. The values that go with a cell of names serve all
// objects, or have a row for each.
M<double> set(const M<double>& h, const M<double>& name, M<double> value);
M<double> set(const M<double>& h, const M<M<double>>& pairs);
M<double> set(const M<double>& h, const M<M<double>>& names, M<M<double>> values);

// A property of the first object of h; or a cell with a row for each object and a column for each name.
M<double> get(const M<double>& h, const M<double>& name);
M<M<double>> get(const M<double>& h, const M<M<double>>& names);

// 1 for each element that is the handle of a live object, else 0.
M<double> ishandle(M<double> h);

// Destroys the objects and their descendants.
M<double> deleteobj(M<double> h);

// findobj([handles,] ["flat",] name, value, ...): the objects with exactly these values, breadth first from the
// handles or the root. "flat" leaves out the descendants.
M<double> findobj();
M<double> findobj(const M<M<double>>& args);

// The object last clicked in the current figure, or in figure f.
M<double> gco();
M<double> gco(M<double> f);

// The object whose callback is running, and its figure; empty outside a callback.
M<double> gcbo();
M<double> gcbo(i_o_t, Mr<double> h, Mr<double> f);
M<double> gcbf();

}  // namespace arraxis
#pragma GCC visibility pop

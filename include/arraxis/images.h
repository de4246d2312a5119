// Images: m by n values for the colormap, or m by n by 3 for red, green and blue. Showing one gives the axes' handle.
#pragma once

#include "arraxis/value.h"

#pragma GCC visibility push(default)
inline namespace arraxis {

// image([x, y,] C, name, value, ...): shows C, whose values are rows of the colormap, over the range of x and y.
M<double> image();
M<double> image(const M<M<double>>& args);

// Shows C with its range of values, or the range clim, spread over the colormap.
M<double> imagesc(M<double> C);
M<double> imagesc(M<double> C, M<double> clim);
M<double> imagesc(M<double> x, M<double> y, M<double> C);
M<double> imagesc(M<double> x, M<double> y, M<double> C, M<double> clim);

// pcolor([x, y,] C): shows C as the rows of the colormap over which its range of values spreads.
M<double> pcolor(const M<M<double>>& args);

// imshow(file), imshow([x, y,] I[, p]) or imshow([x, y,] R, G, B), perhaps followed by "truesize". p is a colormap, a
// number of greys, the values [low high] for black and white, by default [0 1], or empty for the range of I.
M<double> imshow(const M<M<double>>& args);
M<double> subimage(const M<M<double>>& args);

// Resizes a figure so that its image takes one pixel for each element, or size = [rows cols] pixels.
M<double> truesize();
M<double> truesize(M<double> fig);
M<double> truesize(M<double> fig, M<double> size);

// The image A of the current axes or of h; x is [1 cols], y is [1 rows], and kind is 4 for true colour, else 1.
M<double> getimage();
M<double> getimage(M<double> h);
M<double> getimage(i_o_t, Mr<double> x, Mr<double> y, Mr<double> A);
M<double> getimage(M<double> h, i_o_t, Mr<double> x, Mr<double> y, Mr<double> A);
M<double> getimage(i_o_t, Mr<double> x, Mr<double> y, Mr<double> A, Mr<double> kind);
M<double> getimage(M<double> h, i_o_t, Mr<double> x, Mr<double> y, Mr<double> A, Mr<double> kind);

// Reads a "bmp", "tif" or "pcx" file: rows of its map, counted from 1, or true colour in 0..1 and an empty map.
M<double> imread(M<double> file);
M<double> imread(M<double> file, M<double> fmt);
M<double> imread(M<double> file, i_o_t, Mr<double> X, Mr<double> map);
M<double> imread(M<double> file, M<double> fmt, i_o_t, Mr<double> X, Mr<double> map);

// imwrite(X[, map], file[, fmt]): writes an image, by default with the current map and in the extension's format.
M<double> imwrite(M<double> X, M<double> file);
M<double> imwrite(M<double> X, M<double> a, M<double> b);
M<double> imwrite(M<double> X, M<double> map, M<double> file, M<double> fmt);

// imread in one format.
M<double> bmpread(M<double> file, i_o_t, Mr<double> X, Mr<double> map);
M<double> tiffread(M<double> file, i_o_t, Mr<double> X, Mr<double> map);
M<double> pcxread(M<double> file, i_o_t, Mr<double> X, Mr<double> map);

// imwrite in one format.
M<double> bmpwrite(M<double> X, M<double> map, M<double> file);
M<double> tiffwrite(M<double> X, M<double> map, M<double> file);
M<double> pcxwrite(M<double> X, M<double> map, M<double> file);

// GIF files are not supported: these only raise an error.
M<double> gifread(M<double> file, i_o_t, Mr<double> X, Mr<double> map);
M<double> gifwrite(M<double> X, M<double> map, M<double> file);

}  // namespace arraxis
#pragma GCC visibility pop

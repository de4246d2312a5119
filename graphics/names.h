// The names by which the graphics commands address the engine, which matches them in any case. As plain texts they
// are ready before any static initialiser runs.
#pragma once

// Properties and commands travel the same way, as the name argument of vexa_set, which is why both
// are plain const char*. Lists of pairs need them wrapped in TM().
inline namespace arraxis {

namespace property {

// The engine sees the quoted text alone: an identifier can change freely with its uses, but
// another text addresses another property.
inline constexpr const char* background_color = "BackgroundColor";
inline constexpr const char* box = "Box";
inline constexpr const char* callback_object = "CallbackObject";
inline constexpr const char* capture = "Capture";
inline constexpr const char* c_data = "CData";
inline constexpr const char* c_data_mapping = "CDataMapping";
// create_chart_object sets this before the parent, so that an object joins its axes with its kind
// already known.
inline constexpr const char* chart_type = "ChartType";
inline constexpr const char* checked = "Checked";
inline constexpr const char* children = "Children";
inline constexpr const char* c_lim = "CLim";
inline constexpr const char* c_lim_mode = "CLimMode";
inline constexpr const char* color = "Color";
inline constexpr const char* color_map = "ColorMap";
inline constexpr const char* contour_position = "ContourPosition";
inline constexpr const char* current_axes = "CurrentAxes";
// After a key press this is the key, after a mouse press the button. A reader must know which
// press came, as collect_clicks does before it looks for Return.
inline constexpr const char* current_character = "CurrentCharacter";
// Read from axes, in data coordinates, after their CurrentPoint has been set.
inline constexpr const char* current_data = "CurrentData";
// ginput compares this with the handle of its axes to pass over clicks elsewhere. When empty,
// get_number makes it -1, which matches no axes.
inline constexpr const char* current_object = "CurrentObject";
// record_click reads this from the figure and writes it to the axes, so it exists on both.
inline constexpr const char* current_point = "CurrentPoint";
inline constexpr const char* default_axes_color = "DefaultAxesColor";
inline constexpr const char* default_axes_position = "DefaultAxesPosition";
inline constexpr const char* default_figure_color = "DefaultFigureColor";
inline constexpr const char* figure_index = "FigureIndex";
inline constexpr const char* file_name = "FileName";
inline constexpr const char* image_format = "ImageFormat";
inline constexpr const char* label = "Label";
inline constexpr const char* l_data = "LData";
inline constexpr const char* legend = "Legend";
inline constexpr const char* legend_pos = "LegendPos";
inline constexpr const char* legend_string = "LegendString";
inline constexpr const char* level_list = "LevelList";
inline constexpr const char* line_style = "LineStyle";
// contourf sets this before the caller's pairs, which may thus override it.
inline constexpr const char* line_width = "LineWidth";
inline constexpr const char* marker = "Marker";
inline constexpr const char* marker_color = "MarkerColor";
inline constexpr const char* marker_face_color = "MarkerFaceColor";
inline constexpr const char* marker_size = "MarkerSize";
// Together with Min this gives the scale of Value: the progress bar has 0 and 100.
inline constexpr const char* max = "Max";
inline constexpr const char* menu_bar = "MenuBar";
inline constexpr const char* min = "Min";
inline constexpr const char* next_plot = "NextPlot";
inline constexpr const char* number_title = "NumberTitle";
inline constexpr const char* num_contour_lines = "NumContourLines";
inline constexpr const char* parent = "Parent";
// Takes the name of a shape, such as "cross" during ginput, "watch" for watchon and "arrow" for
// the normal state.
inline constexpr const char* pointer = "Pointer";
// Four numbers: the two coordinates of the corner, then width and height. On the root the last two
// are the size of the screen.
inline constexpr const char* position = "Position";
inline constexpr const char* resize = "Resize";
inline constexpr const char* shading = "Shading";
inline constexpr const char* size = "Size";
inline constexpr const char* stacktype = "Stacktype";
inline constexpr const char* string = "String";
inline constexpr const char* style = "Style";
inline constexpr const char* title = "Title";
// Best compared through property_is, which ignores case; uiwait looks for "figure" here.
inline constexpr const char* type = "Type";
inline constexpr const char* u_data = "UData";
inline constexpr const char* units = "Units";
inline constexpr const char* user_data = "UserData";
inline constexpr const char* value = "Value";
inline constexpr const char* view = "View";
inline constexpr const char* visible = "Visible";
inline constexpr const char* x_data = "XData";
inline constexpr const char* x_grid = "XGrid";
inline constexpr const char* x_label = "XLabel";
inline constexpr const char* x_lim = "XLim";
inline constexpr const char* x_lim_mode = "XLimMode";
inline constexpr const char* x_scale = "XScale";
inline constexpr const char* x_tick = "XTick";
inline constexpr const char* y_data = "YData";
inline constexpr const char* y_dir = "YDir";
inline constexpr const char* y_grid = "YGrid";
inline constexpr const char* y_label = "YLabel";
inline constexpr const char* y_lim = "YLim";
inline constexpr const char* y_lim_mode = "YLimMode";
inline constexpr const char* y_scale = "YScale";
inline constexpr const char* z_data = "ZData";
inline constexpr const char* z_grid = "ZGrid";
inline constexpr const char* z_label = "ZLabel";
inline constexpr const char* z_lim = "ZLim";
inline constexpr const char* z_lim_mode = "ZLimMode";
// Despite the name this also takes a word: zoom() without arguments sets it to the text "on".
inline constexpr const char* zoom_factor = "ZoomFactor";

}  // namespace property

// Properties that make the engine act when they are set. Only kill_underlying_axes takes a value, a rectangle.
namespace command {

// run_command sets such a name to 0 as a mere filler. It has no parameter for a value, so a
// command that needs one must go through set_property.
inline constexpr const char* clear = "Clear";
inline constexpr const char* inverse_color = "InverseColor";
inline constexpr const char* kill = "Kill";
inline constexpr const char* kill_childs = "KillChilds";
inline constexpr const char* kill_underlying_axes = "KillUnderlyingAxes";
inline constexpr const char* load = "Load";
inline constexpr const char* print = "Print";
inline constexpr const char* refresh = "Refresh";
inline constexpr const char* set_font = "SetFont";
inline constexpr const char* show = "Show";
inline constexpr const char* store = "Store";

}  // namespace command

}  // namespace arraxis

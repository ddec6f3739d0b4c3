// The renderer library; see the files beside this one.
namespace render_detail { int placeholder = 0; }

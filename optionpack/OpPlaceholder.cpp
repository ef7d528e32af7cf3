// The option pack's windows live in this folder.
namespace optionpack { int placeholder = 0; }

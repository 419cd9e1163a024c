// Not compiled: read by xgettext only. The toolkit-free core looks these message ids up
// through the translate callback it is given and has no gettext marker of its own.
N_("Favourites")  // library/PaletteLibrary.cpp: the Favourites entry of the palette chooser

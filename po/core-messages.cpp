// Not compiled: read by xgettext only. The toolkit-free core looks these message ids up
// through the translate callback it is given and has no gettext marker of its own.
N_("Favourites")  // library/PaletteLibrary.cpp: the Favourites entry of the palette chooser
N_("History")     // library/PaletteLibrary.cpp: the History entry of the palette chooser
// library/ColorDescription.cpp: the description of a color on the command line
N_("exact")
N_("Name:")
N_("none")
N_("Nearest in the palettes:")
N_("yes")
N_("no")
N_("Contrast")
N_("ratio")
N_("AA large")
N_("AAA large")
N_("non-text")
N_("white")
N_("black")
// formats/PaletteWriters.cpp: the formats a palette is exported in, as the file dialog
// offers them
N_("GIMP palette")
N_("Adobe Swatch Exchange")
N_("Photoshop color swatches")
N_("LibreOffice color table")
N_("CSS custom properties")
N_("Design tokens (JSON)")
N_("Seen with a color-vision deficiency")
N_("protanopia")
N_("deuteranopia")
N_("tritanopia")
N_("protanomaly")
N_("deuteranomaly")
N_("tritanomaly")

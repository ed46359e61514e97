// Text-stream output of the vectors and of the 4x3 matrix, for logs and HTML reports.
#pragma once
#include "XBase/XTextStream.h"
#include "XMath/XMatrix43.h"
#include "XMath/XValueTypes.h"

// "(x,y)" and "(x,y,z)" with six decimals.
XTextStream& operator<<(XTextStream& out, const XVector2f& v);
XTextStream& operator<<(XTextStream& out, const XVector3& v);
// "(x,y,z)" as signed numbers.
XTextStream& operator<<(XTextStream& out, const XVector3s& v);
// The twelve values row by row, each after a blank, in the stream's float form; an HTML
// table of four rows of three cells when the stream's HTML flag is set.
XTextStream& operator<<(XTextStream& out, const XMatrix43& m);

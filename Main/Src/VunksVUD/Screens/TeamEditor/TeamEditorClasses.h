// The team editor's screens and panels, queued for registration in order.
#pragma once

void RegisterTeamEditorClasses();

#pragma once
// The automation driver's view of the interface: what dialogs are open, and clicking a widget.
class AutomationDriver;

//   {"cmd": "dialogs"}                                 the open dialogs, top first, with their types
//   {"cmd": "click", "path": "DialogPause/panel/btn_resume"}
//                                                      a button pressed and released at its centre
void registerDialogCommands(AutomationDriver& driver);

#pragma once
// The automation driver's view of the interface: what dialogs are open, and pressing a widget of
// any screen through the pointer, as a finger would.
class AutomationDriver;

//   {"cmd": "dialogs"}                                 the open dialogs, top first, with their types
//   {"cmd": "open", "dialog": "win"}                   a dialog of that type over the current ones
//                                                      ("from" as a screen would give it)
//   {"cmd": "press", "path": "UI/safe/btn_play"}       a button pressed and released at its centre
//                                                      ("click" is the same command)
void registerDialogCommands(AutomationDriver& driver);

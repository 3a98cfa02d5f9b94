#pragma once
// URegistroDevices: what the executable installs at start-up for the
// devices: the system printer object of the spooler receipt printers, and
// the settings form's list of printers per receipt-printer model.

void RegistrarDevices();

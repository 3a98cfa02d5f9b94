#pragma once
// The PAF-ECF of the program: the counter sale's coupon and readings, the
// sale's printer counters, the fiscal printer of the start sequence and of
// the fiscal menu, the sale's management report and the till on the fiscal
// printer, all on TPAF over the station's printer (ECFAtual).

// Installs every piece through its registration point.
void InstalarPAF();

#pragma once
// The program's folder: where the program keeps its company files, logs,
// backups and pictures.

#include <QtCore/QString>

// The installation setting TARV_PASTA_PROGRAMA of the environment when it is
// set; otherwise the executable's folder when the program may write there;
// otherwise the user's own folder "tarvpdv" in the XDG data home
// (~/.local/share/tarvpdv).  A folder other than the executable's is created
// when missing.
QString PastaDoPrograma();

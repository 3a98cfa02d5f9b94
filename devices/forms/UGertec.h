#pragma once
// UGertec: the menu entry "Cadastro" > "Terminal de Consulta" > "Gertec":
// tells where the file belongs, asks for it with a save dialog, writes
// "PRICETAB.TXT" into the chosen folder and shows the result.

#include <QtSql/QSqlDatabase>

#include <functional>

class QWidget;

// The save dialog: true with the chosen file.  Default: the platform's save
// dialog; tests put a stand-in.
std::function<bool(QWidget* pai, const QString& proposto, QString& arquivo)>& SalvarArquivoGertec();

// The whole entry; the file name typed in the dialog is not used, only its folder.
void GerarArquivoGertec(QWidget* APai, QSqlDatabase AConexao);

#pragma once
// uConfigVFPe: the settings the VFP-e validator road reads besides the SAT
// equipment's own: the validator's access key and the one validator key
// whose requests carry "ValorTotalVenda" as a text with a decimal comma.

#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

// The validator's access key of the SAT settings (empty when not set).
QString ChaveAcessoValidadorConfigurada(QSqlDatabase Conexao);

// Section "sat", key "VFPe_ChaveValorComVirgula" of the station file; by
// default the validator key known to take the comma.
QString ChaveValidadorValorComVirgula();

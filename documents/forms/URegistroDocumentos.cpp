#include "documents/forms/URegistroDocumentos.h"

#include "documents/forms/UfchAIDF.h"
#include "documents/forms/UlstAIDF.h"
#include "shell/UConsultasDM1.h"
#include "shell/forms/UMDI.h"

void RegistrarTelasDocumentos(TMDI& mdi, TConsultasDM1* consultas, QSqlDatabase conexao) {
  mdi.Registrar(QStringLiteral("TlstAIDF"), [consultas, conexao] { return new TlstAIDF(consultas->zqAIDFs, conexao); });
  mdi.Registrar(QStringLiteral("TfchAIDF"), [consultas] { return new TfchAIDF(consultas->dsAIDFs); });
}

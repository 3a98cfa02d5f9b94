/*
 * Shows the numbering series in a list built on TlstBase and adds a search and a button for
 * voiding a range of numbers. The voiding form is not called directly: another subsystem installs
 * a function through DefinirInutilizacaoNFe, and the button hands it the query placed on the
 * current row. The query comes from the caller and is shared, so the list opens it only when it is
 * closed.
 */
#include "documents/forms/UlstAIDF.h"

#include "core/Dialogos.h"
#include "registers/forms/URegistrosBase.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QPushButton>

#include <utility>

namespace {

// Being local to the function, the holder is created on first use, so it can be filled whatever
// the order of static initialisation.
TAbrirInutilizacaoNFe& InutilizacaoNFe() {
  static TAbrirInutilizacaoNFe f;
  return f;
}

}  // namespace

TAbrirInutilizacaoNFe DefinirInutilizacaoNFe(TAbrirInutilizacaoNFe abrir) {
  return std::exchange(InutilizacaoNFe(), std::move(abrir));
}

TlstAIDF::TlstAIDF(TQuery* consulta, QSqlDatabase conexao) : fConexao(std::move(conexao)) {
  setWindowTitle(QStringLiteral("Lista de AIDFs"));
  setProperty("GrupoAcesso", QStringLiteral("Lista de AIDFs"));
  ZQMestre = consulta;
  Ficha = QStringLiteral("TfchAIDF");
  OnLocalizarClick = [this] { BtnLocalizarClick(); };
  btnInutilizar = new QPushButton(QStringLiteral("Inutilizar Sequência"), lcBotoes);
  btnInutilizar->setObjectName(QStringLiteral("btnInutilizar"));
  // Position 1 puts the button right after the first one on the bar.
  if (auto* barra = qobject_cast<QBoxLayout*>(lcBotoes->layout())) barra->insertWidget(1, btnInutilizar);
  connect(btnInutilizar, &QPushButton::clicked, this, [this] { btnInutilizarClick(); });
}

void TlstAIDF::FormShow() {
  if (ZQMestre && !ZQMestre->Active()) ZQMestre->Open();
  TlstBase::FormShow();
}

void TlstAIDF::btnInutilizarClick() {
  if (!ZQMestre || !ZQMestre->Active() || ZQMestre->RecordCount() == 0) return;
  const QString especie = ZQMestre->FieldByName(QStringLiteral("especie")).AsString();
  // Other series, such as NFVC, are ignored without a message.
  if (especie != QLatin1String("NFE") && especie != QLatin1String("NFCE")) return;
  if (!InutilizacaoNFe()) {
    Mensagem(QStringLiteral("A inutilização de numeração de NF-e não está disponível nesta versão."), windowTitle(),
             MB::OK | MB::ICONINFORMATION);
    return;
  }
  InutilizacaoNFe()(this, *ZQMestre);
}

void TlstAIDF::BtnLocalizarClick() {
  // The chosen row is located in the list by idAidf.
  RegistrosBase::Buscar(*this, fConexao,
                        {QStringLiteral("SELECT"), QStringLiteral("  idAidf AS \"ID\","),
                         QStringLiteral("  especie AS \"Espécie\","), QStringLiteral("  serie AS \"Série\","),
                         QStringLiteral("  aidf AS \"AIDF\","), QStringLiteral("  ultimoNumero AS \"Último Nº\""),
                         QStringLiteral("FROM aidfs"), QStringLiteral("WHERE"), QStringLiteral("  idAidf LIKE \"%%\""),
                         QStringLiteral("  OR especie LIKE \"%%\""), QStringLiteral("  OR serie LIKE \"%%\""),
                         QStringLiteral("  OR aidf LIKE \"%%\""), QStringLiteral("  OR ultimoNumero LIKE \"%%\""),
                         QStringLiteral("ORDER BY"), QStringLiteral("  idAidf")},
                        QStringLiteral("idAidf"));
}

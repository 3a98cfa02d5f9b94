/*
 * Edits one numbering series through editors bound to the data source, plus a species combo whose
 * choice the form also writes to the record itself. Showing the form selects the combo line from
 * the stored species and decides whether the AIDF editor is locked. A change of species sets that
 * lock again and rewrites the code, and OK flushes the editors, writes the species and fills empty
 * numbers before the base form takes over.
 */
#include "documents/forms/UfchAIDF.h"

#include "core/Dialogos.h"
#include "registers/forms/URegistrosBase.h"
#include "shell/forms/ComboBoxEx2.h"
#include "shell/forms/DBEditEx.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QPushButton>

#include <utility>

const QStringList& TfchAIDF::Especies() {
  static const QStringList e = {QStringLiteral("CF"),   QStringLiteral("NF1"),  QStringLiteral("NFE"),
                                QStringLiteral("NFCE"), QStringLiteral("NFVC"), QStringLiteral("CFE"),
                                QStringLiteral("MDFE")};
  return e;
}

// The match is exact and case-sensitive, so callers pass the combo's own text, not the stored
// value.
bool TfchAIDF::TemAidfPropria(const QString& especie) {
  return especie == QLatin1String("NFVC") || especie == QLatin1String("NF1");
}

TfchAIDF::TfchAIDF(TDataSource* fonte) {
  setWindowTitle(QStringLiteral("AIDF"));
  setProperty("GrupoAcesso", QStringLiteral("AIDF"));
  SetDataSource(fonte, QStringLiteral("idAidf"));
  ColunasGeral = 4;
  cbEspecie = AddCombo(QStringLiteral("especie"), Especies(), QStringLiteral("Espécie"));
  cbEspecie->setMinimumWidth(120);
  dbeSerie = AddCampo(QStringLiteral("serie"), QStringLiteral("Série"), 5);
  dbeAidf = AddCampo(QStringLiteral("aidf"), QStringLiteral("AIDF"), 25);
  dbeNumInicial = AddCampo(QStringLiteral("numInicial"), QStringLiteral("Número Inicial"), 10);
  dbeNumFinal = AddCampo(QStringLiteral("numFinal"), QStringLiteral("Número Final"), 10);
  dbeDtInicio = AddCampo(QStringLiteral("dtInicio"), QStringLiteral("Validade de:"), 10);
  dbeDtFim = AddCampo(QStringLiteral("dtFim"), QStringLiteral(" a "), 10);
  dbeUltimoNumero = AddCampo(QStringLiteral("ultimoNumero"), QStringLiteral("Último Nùmero"), 10);
  // Connected last, once dbeAidf exists, because the handler uses it without a check.
  connect(cbEspecie, &QComboBox::currentIndexChanged, this, [this] { cbEspecieChange(); });
}

void TfchAIDF::FormShow() {
  TfchBase::FormShow();
  if (!ZQMestre) return;
  // A stored species in another case still selects its line.
  const QString especie = ZQMestre->FieldByName(QStringLiteral("especie")).AsString().trimmed();
  // The first match ends the search; with no match the -1 clears the selection.
  int i = -1;
  for (int k = 0; k < cbEspecie->count() && i < 0; ++k)
    if (cbEspecie->itemText(k).compare(especie, Qt::CaseInsensitive) == 0) i = k;
  cbEspecie->setCurrentIndex(i);
  // Set here as well, since choosing an index that is already current emits no signal. A stored
  // "nfe" selects "NFE" and locks the editor; with no species found it stays open.
  dbeAidf->SetReadOnlyEx(i >= 0 && !TemAidfPropria(cbEspecie->currentText()));
}

void TfchAIDF::cbEspecieChange() {
  const QString especie = cbEspecie->currentText();
  if (especie.isEmpty()) return;
  if (TemAidfPropria(especie)) {
    dbeAidf->SetReadOnlyEx(false);
    return;
  }
  dbeAidf->SetReadOnlyEx(true);
  dbeAidf->setText(especie);
  // While the dataset is only browsing, the editor's text changes but the record does not.
  if (ZQMestre && (ZQMestre->State() == TDataSetState::dsEdit || ZQMestre->State() == TDataSetState::dsInsert))
    ZQMestre->FieldByName(QStringLiteral("aidf")).SetAsString(especie);
}

void TfchAIDF::BtnOkClick(QObject* Sender) {
  BtnOk->setFocus();
  const QString especie = cbEspecie->currentText();
  if (cbEspecie->currentIndex() < 0 || especie.isEmpty()) {
    RegistrosBase::Recusar(this, QStringLiteral("Selecione a Espécie do AIDF."), cbEspecie, MB::ICONERROR);
    return;
  }
  // Flushed before the writes below, which must win over the editors, and because the emptiness
  // test needs what was typed.
  Campos->Gravar();
  if (ZQMestre) {
    ZQMestre->FieldByName(QStringLiteral("especie")).SetAsString(especie);
    if (!TemAidfPropria(especie)) ZQMestre->FieldByName(QStringLiteral("aidf")).SetAsString(especie);
    // An empty number takes the column's default: the database refuses NULL there.
    const std::pair<const char*, int> padroes[] = {{"ultimoNumero", 0}, {"numInicial", 1}, {"numFinal", 99999999}};
    // A blank numFinal is stored as 99999999, while a typed 0 is kept.
    for (const auto& [campo, padrao] : padroes) {
      TField& f = ZQMestre->FieldByName(QString::fromLatin1(campo));
      if (f.IsNull() || f.AsString().trimmed().isEmpty()) f.SetAsInteger(padrao);
    }
  }
  TfchBase::BtnOkClick(Sender);
}

/*
 * Fills the table model: a table's Add methods build an object on the heap, hand it to the owning
 * vector and return a reference, so the caller can go on filling it in place. The vectors hold
 * unique_ptr, so these references survive later additions. Indexes and foreign keys copy the
 * table's Nome when they are added, so it must be set before them. The statements of a step go
 * through LinhasSQL only when the step's list is first used.
 */
#include "schema/UTabela.h"


void TIndice::AddCampo(const QString& campo) {
  Campo = campo;
  Campos << campo;
}

TPar& TChaveEstrangeira::AddPar(std::unique_ptr<TPar> par) {
  // Par is taken before the move, which leaves par null; it borrows the object that Pares owns.
  if (!par) par = std::make_unique<TPar>();
  Par = par.get();
  Pares.push_back(std::move(par));
  return *Par;
}

TExtras::TExtras(bool aSincronizar) : Sincronizar(aSincronizar) {}

QStringList& TExtras::AddSQLExecucao(std::unique_ptr<QStringList> sqlExecucao) {
  if (!sqlExecucao) sqlExecucao = std::make_unique<QStringList>();
  // Kept now because the push_back below empties sqlExecucao.
  QStringList* novo = sqlExecucao.get();
  // Statements still to be made come first (making them names their last one).
  SQLsExecucao.push_back(std::move(sqlExecucao));
  // Set after push_back: that call may run a deferred generator, which points SQLExecucao at its
  // own last statement, and the new one must win.
  SQLExecucao = novo;
  return *SQLExecucao;
}

QStringList LinhasSQL(const QString& texto) {
  // Split at "\r\n", "\n" or "\r", keeping empty lines.
  QStringList linhas;
  const QChar* p = texto.constData();
  const qsizetype n = texto.size();
  qsizetype inicio = 0;
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t u = p[i].unicode();
    if (u != u'\r' && u != u'\n') continue;
    linhas << texto.mid(inicio, i - inicio);
    // Skips the LF of a CR LF pair so that it counts as one break: in "a\r\nb" the CR at 1 moves i
    // to 2 and the next line starts at 3.
    if (u == u'\r' && i + 1 < n && p[i + 1].unicode() == u'\n') ++i;
    inicio = i + 1;
  }
  // The rest is added even when empty, so the result has at least one line and "a\n" gives "a" and
  // "".
  linhas << texto.mid(inicio);
  return linhas;
}

TTabela::TTabela(int pVersao) : FVersao(pVersao) {}

TCampo& TTabela::AddCampo(const QString& Nome, TTipo Tipo, int Tamanho, qint8 Decimais, const QString& ValorPadrao,
                          bool SemSinal, TObrigatoriedade Obrigatoriedade, bool ChavePrimaria,
                          const QString& Comentario) {
  auto campo = std::make_unique<TCampo>();
  campo->Nome = Nome;
  campo->Tipo = Tipo;
  campo->Tamanho = Tamanho;
  campo->Decimais = Decimais;
  campo->ValorPadrao = ValorPadrao;
  campo->SemSinal = SemSinal;
  campo->Obrigatoriedade = Obrigatoriedade;
  campo->ChavePrimaria = ChavePrimaria;
  campo->Comentario = Comentario;
  Campos.push_back(std::move(campo));
  return *Campos.back();
}

TIndice& TTabela::AddIndice(const QString& nome, TIndexKind tipo, std::initializer_list<QString> campos) {
  auto indice = std::make_unique<TIndice>();
  indice->Nome = nome;
  indice->Tabela = Nome;
  indice->IndexKind = tipo;
  for (const QString& c : campos) indice->AddCampo(c);
  Indices.push_back(std::move(indice));
  return *Indices.back();
}

TChaveEstrangeira& TTabela::AddChaveEstrangeira(const QString& nome, const QString& tabelaMestre,
                                                std::initializer_list<std::pair<QString, QString>> pares,
                                                TOption onUpdate, TOption onDelete) {
  auto fk = std::make_unique<TChaveEstrangeira>();
  fk->Nome = nome;
  fk->TabelaMestre = tabelaMestre;
  fk->TabelaDetalhe = Nome;
  for (const auto& [detalhe, mestre] : pares) {
    TPar& par = fk->AddPar();
    par.CampoDetalhe = detalhe;
    par.CampoMestre = mestre;
  }
  fk->OnUpdate = onUpdate;
  fk->OnDelete = onDelete;
  ChavesEstrangeiras.push_back(std::move(fk));
  return *ChavesEstrangeiras.back();
}

TExtras& TTabela::AddExtras(TOrdemExecucao ordem, const QString& consulta, const QString& campoRetorno,
                            const QString& igualdade, std::initializer_list<QString> comandos) {
  auto extra = std::make_unique<TExtras>(true);
  extra->OrdemExecucao = ordem;
  extra->SQLConsulta = LinhasSQL(consulta);
  extra->CampoRetConsulta = campoRetorno;
  extra->Igualdade = igualdade;
  // The statements are split into lines only when a build runs or reads the
  // step: most builds only ask its condition.
  if (comandos.size() > 0) {
    TExtras* e = extra.get();
    // The generator runs after this call returns, so it holds its own copy of the texts. The
    // pointer e stays good because moving the unique_ptr does not move the step.
    extra->SQLsExecucao.Adiar([e, textos = QStringList(comandos)](TComandosExtras::Lista& lista) {
      for (const QString& comando : textos) lista.push_back(std::make_unique<QStringList>(LinhasSQL(comando)));
      e->SQLExecucao = lista.back().get();
    });
  }
  Extras.push_back(std::move(extra));
  return *Extras.back();
}

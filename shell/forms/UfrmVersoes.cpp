#include "shell/forms/UfrmVersoes.h"

#include <QtGui/QFont>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

const QList<TNotasVersao>& TfrmVersoes::Versoes() {
  // Each new release adds its branch at the end.
  static const QList<TNotasVersao> versoes = {
    {QStringLiteral("3.2.0.380"), QStringLiteral("18/04/2018"),
     {
         QStringLiteral("Corrigido erro na exportação contábil.")}},
    {QStringLiteral("3.2.0.381"), QStringLiteral("23/05/2018"),
     {
         QStringLiteral("Melhorado o desempenho da ordem de serviço."),
         QStringLiteral("Corrigida a impressão do fluxo de caixa."),
         QStringLiteral("Corrigido erro na entrada de notas."),
         QStringLiteral("Corrigida a impressão do cupom fiscal."),
         QStringLiteral("Ajustada a validação da remessa CNAB 240."),
         QStringLiteral("Implementado filtro por período no backup automático."),
         QStringLiteral("Melhorado o desempenho dos cheques."),
         QStringLiteral("Melhorado o desempenho do DANFE."),
         QStringLiteral("Ajustada a validação da NFC-e."),
         QStringLiteral("Ajustada a validação do orçamento."),
         QStringLiteral("Corrigida a impressão da tabela de preços."),
         QStringLiteral("Corrigido erro na carta de correção."),
         QStringLiteral("Revisadas as mensagens do SPED EFD."),
         QStringLiteral("Melhorado o desempenho da tabela de preços."),
         QStringLiteral("Revisadas as mensagens do orçamento."),
         QStringLiteral("Melhorado o desempenho da transferência de estoque."),
         QStringLiteral("Corrigida a impressão dos contratos."),
         QStringLiteral("Revisadas as mensagens dos contratos."),
         QStringLiteral("Corrigido erro no cadastro de operadores.")}},
    {QStringLiteral("3.2.0.382"), QStringLiteral("25/05/2018"),
     {
         QStringLiteral("Melhorado o desempenho da NFC-e."),
         QStringLiteral("Implementado filtro por período na tabela de preços."),
         QStringLiteral("Corrigida a impressão dos cheques.")}},
    {QStringLiteral("3.2.0.383"), QStringLiteral("01/06/2018"),
     {
         QStringLiteral("Corrigido erro no cadastro de produtos."),
         QStringLiteral("Corrigido erro no relatório de vendas.")}},
    {QStringLiteral("3.2.0.384"), QStringLiteral("08/06/2018"),
     {
         QStringLiteral("Corrigido erro no TEF.")}},
    {QStringLiteral("3.2.0.385"), QStringLiteral("11/06/2018"),
     {
         QStringLiteral("Revisadas as mensagens do MDF-e."),
         QStringLiteral("Ajustada a validação do cadastro de fornecedores.")}},
    {QStringLiteral("3.2.0.386"), QStringLiteral("25/06/2018"),
     {
         QStringLiteral("Revisadas as mensagens do DANFE."),
         QStringLiteral("Melhorado o desempenho do fechamento de caixa."),
         QStringLiteral("Melhorado o desempenho do cadastro de fornecedores."),
         QStringLiteral("Corrigido erro no estorno de contas."),
         QStringLiteral("Revisadas as mensagens do cadastro de clientes."),
         QStringLiteral("Ajustada a validação da recarga de celular."),
         QStringLiteral("Implementado filtro por período na comissão de vendedores."),
         QStringLiteral("Melhorado o desempenho da impressora de etiquetas."),
         QStringLiteral("Melhorado o desempenho dos boletos.")}},
    {QStringLiteral("3.2.0.387"), QStringLiteral("02/07/2018"),
     {
         QStringLiteral("Ajustada a validação do DANFE."),
         QStringLiteral("Revisadas as mensagens da tela de pagamento."),
         QStringLiteral("Melhorado o desempenho das entregas."),
         QStringLiteral("Corrigida a impressão do MF-e integrador."),
         QStringLiteral("Corrigido erro no livro caixa.")}},
    {QStringLiteral("3.2.0.388"), QStringLiteral("30/07/2018"),
     {
         QStringLiteral("Corrigida a impressão do relatório de estoque."),
         QStringLiteral("Corrigida a impressão da NF-e 4.0."),
         QStringLiteral("Ajustada a validação da balança."),
         QStringLiteral("Revisadas as mensagens do backup automático."),
         QStringLiteral("Revisadas as mensagens dos cheques."),
         QStringLiteral("Revisadas as mensagens da carta de correção."),
         QStringLiteral("Melhorado o desempenho da baixa de contas."),
         QStringLiteral("Ajustada a validação da carta de correção."),
         QStringLiteral("Corrigido erro no DRE."),
         QStringLiteral("Ajustada a validação da fidelidade de clientes."),
         QStringLiteral("Ajustada a validação do ajuste de estoque."),
         QStringLiteral("Ajustada a validação do fechamento de caixa.")}},
    {QStringLiteral("3.2.0.389"), QStringLiteral("01/08/2018"),
     {
         QStringLiteral("Implementado filtro por período na importação de XML."),
         QStringLiteral("Corrigida a impressão da impressora de etiquetas."),
         QStringLiteral("Corrigida a impressão do retorno CNAB 400."),
         QStringLiteral("Corrigida a impressão do fechamento de caixa."),
         QStringLiteral("Ajustada a validação da venda no balcão.")}},
    {QStringLiteral("3.2.0.390"), QStringLiteral("20/08/2018"),
     {
         QStringLiteral("Corrigido erro na tabela de preços."),
         QStringLiteral("Implementado filtro por período nas entregas."),
         QStringLiteral("Melhorado o desempenho da tela de pagamento."),
         QStringLiteral("Corrigida a impressão da atualização do sistema."),
         QStringLiteral("Corrigido erro na importação de XML."),
         QStringLiteral("Ajustada a validação da tabela de preços."),
         QStringLiteral("Melhorado o desempenho da venda no balcão."),
         QStringLiteral("Corrigido erro no envio de e-mail."),
         QStringLiteral("Melhorado o desempenho da consulta de preços."),
         QStringLiteral("Corrigida a impressão do DANFE.")}},
    {QStringLiteral("3.2.0.391"), QStringLiteral("21/09/2018"),
     {
         QStringLiteral("Corrigido erro no DANFE."),
         QStringLiteral("Implementado filtro por período no ajuste de estoque."),
         QStringLiteral("Revisadas as mensagens do cadastro de produtos."),
         QStringLiteral("Implementado filtro por período no SINTEGRA."),
         QStringLiteral("Implementado filtro por período nos cheques."),
         QStringLiteral("Corrigido erro no fluxo de caixa."),
         QStringLiteral("Implementado filtro por período na renegociação de contas."),
         QStringLiteral("Corrigida a impressão do cadastro de clientes."),
         QStringLiteral("Melhorado o desempenho da carta de correção."),
         QStringLiteral("Revisadas as mensagens do envio de e-mail."),
         QStringLiteral("Revisadas as mensagens do fechamento de caixa."),
         QStringLiteral("Ajustada a validação da importação de XML."),
         QStringLiteral("Revisadas as mensagens do estorno de contas.")}},
    {QStringLiteral("3.2.0.392"), QStringLiteral("27/10/2018"),
     {
         QStringLiteral("Corrigida a impressão do cancelamento de NF-e."),
         QStringLiteral("Implementado filtro por período no contas a receber."),
         QStringLiteral("Ajustada a validação do contas a pagar."),
         QStringLiteral("Corrigida a impressão do SAT CF-e."),
         QStringLiteral("Melhorado o desempenho do cupom fiscal."),
         QStringLiteral("Corrigido erro na comissão de vendedores."),
         QStringLiteral("Corrigido erro na consulta de preços."),
         QStringLiteral("Corrigida a impressão dos boletos."),
         QStringLiteral("Corrigida a impressão do contas a pagar."),
         QStringLiteral("Corrigido erro nos boletos."),
         QStringLiteral("Corrigida a impressão da exportação contábil."),
         QStringLiteral("Implementado filtro por período na venda no balcão."),
         QStringLiteral("Revisadas as mensagens do TEF."),
         QStringLiteral("Revisadas as mensagens da NFC-e."),
         QStringLiteral("Revisadas as mensagens da inutilização de numeração."),
         QStringLiteral("Revisadas as mensagens das entregas.")}},
    {QStringLiteral("3.2.0.393"), QStringLiteral("06/11/2018"),
     {
         QStringLiteral("Implementado filtro por período na fidelidade de clientes."),
         QStringLiteral("Corrigida a impressão do DRE."),
         QStringLiteral("Ajustada a validação do contas a receber."),
         QStringLiteral("Ajustada a validação da sangria de caixa."),
         QStringLiteral("Revisadas as mensagens da Redução Z."),
         QStringLiteral("Implementado filtro por período na atualização do sistema.")}},
    {QStringLiteral("3.2.0.394"), QStringLiteral("21/11/2018"),
     {
         QStringLiteral("Implementado filtro por período nos contratos."),
         QStringLiteral("Revisadas as mensagens do ajuste de estoque."),
         QStringLiteral("Corrigido erro na tela de pagamento."),
         QStringLiteral("Corrigido erro na renegociação de contas."),
         QStringLiteral("Melhorado o desempenho do backup automático."),
         QStringLiteral("Implementado filtro por período no suprimento de caixa."),
         QStringLiteral("Implementado filtro por período na NF-e 4.0.")}},
    {QStringLiteral("3.2.0.395"), QStringLiteral("02/12/2018"),
     {
         QStringLiteral("Implementado filtro por período na remessa CNAB 240."),
         QStringLiteral("Ajustada a validação da atualização do sistema."),
         QStringLiteral("Corrigida a impressão da sangria de caixa."),
         QStringLiteral("Melhorado o desempenho do MDF-e."),
         QStringLiteral("Corrigido erro no contas a receber."),
         QStringLiteral("Implementado filtro por período na carta de correção.")}},
    {QStringLiteral("3.2.0.396"), QStringLiteral("05/12/2018"),
     {
         QStringLiteral("Revisadas as mensagens da fidelidade de clientes.")}},
    {QStringLiteral("3.2.1.398"), QStringLiteral("17/12/2018"),
     {
         QStringLiteral("Ajustada a validação dos contratos."),
         QStringLiteral("Corrigida a impressão da comissão de vendedores."),
         QStringLiteral("Corrigida a impressão do MDF-e."),
         QStringLiteral("Melhorado o desempenho do MF-e integrador.")}},
    {QStringLiteral("3.2.1.399"), QStringLiteral("15/01/2019"),
     {
         QStringLiteral("Melhorado o desempenho da entrada de notas."),
         QStringLiteral("Corrigido erro na balança."),
         QStringLiteral("Melhorado o desempenho da comissão de vendedores."),
         QStringLiteral("Implementado filtro por período no MF-e integrador."),
         QStringLiteral("Implementado filtro por período na impressora de etiquetas."),
         QStringLiteral("Ajustada a validação do livro caixa.")}},
    {QStringLiteral("3.2.1.400"), QStringLiteral("06/02/2019"),
     {
         QStringLiteral("Corrigido erro nos contratos."),
         QStringLiteral("Corrigido erro no SINTEGRA."),
         QStringLiteral("Ajustada a validação do cadastro de operadores."),
         QStringLiteral("Implementado filtro por período na recarga de celular."),
         QStringLiteral("Revisadas as mensagens dos boletos."),
         QStringLiteral("Implementado filtro por período na transferência de estoque."),
         QStringLiteral("Ajustada a validação da exportação contábil."),
         QStringLiteral("Corrigido erro na atualização do sistema."),
         QStringLiteral("Melhorado o desempenho do contas a receber."),
         QStringLiteral("Melhorado o desempenho do cadastro de operadores.")}},
    {QStringLiteral("3.2.1.401"), QStringLiteral("13/02/2019"),
     {
         QStringLiteral("Implementado filtro por período na tela de pagamento."),
         QStringLiteral("Revisadas as mensagens da impressora de etiquetas."),
         QStringLiteral("Implementado filtro por período no PAF-ECF.")}},
    {QStringLiteral("3.2.1.402"), QStringLiteral("28/02/2019"),
     {
         QStringLiteral("Revisadas as mensagens do DRE."),
         QStringLiteral("Implementado filtro por período na inutilização de numeração."),
         QStringLiteral("Melhorado o desempenho do relatório de estoque.")}},
    {QStringLiteral("3.2.1.403"), QStringLiteral("15/03/2019"),
     {
         QStringLiteral("Corrigida a impressão da carta de correção."),
         QStringLiteral("Corrigido erro na venda no balcão."),
         QStringLiteral("Corrigido erro na NFC-e."),
         QStringLiteral("Corrigida a impressão do envio de e-mail.")}},
    {QStringLiteral("3.2.1.404"), QStringLiteral("06/05/2019"),
     {
         QStringLiteral("Implementado filtro por período na exportação contábil."),
         QStringLiteral("Implementado filtro por período no cadastro de clientes."),
         QStringLiteral("Ajustada a validação do envio de e-mail."),
         QStringLiteral("Corrigido erro na NF-e 4.0."),
         QStringLiteral("Corrigido erro no orçamento."),
         QStringLiteral("Implementado filtro por período no DANFE."),
         QStringLiteral("Corrigido erro nas entregas."),
         QStringLiteral("Corrigida a impressão do contas a receber."),
         QStringLiteral("Revisadas as mensagens do MF-e integrador."),
         QStringLiteral("Corrigida a impressão do livro caixa."),
         QStringLiteral("Corrigido erro nos cheques."),
         QStringLiteral("Corrigida a impressão do TEF."),
         QStringLiteral("Corrigida a impressão da balança."),
         QStringLiteral("Melhorado o desempenho do cadastro de produtos."),
         QStringLiteral("Revisadas as mensagens da entrada de notas."),
         QStringLiteral("Implementado filtro por período no cadastro de operadores."),
         QStringLiteral("Implementado filtro por período no TEF."),
         QStringLiteral("Ajustada a validação dos cheques."),
         QStringLiteral("Corrigida a impressão da tela de pagamento."),
         QStringLiteral("Implementado filtro por período no estorno de contas."),
         QStringLiteral("Implementado filtro por período no cadastro de produtos.")}},
    {QStringLiteral("3.2.1.405"), QStringLiteral("20/05/2019"),
     {
         QStringLiteral("Corrigido erro na transferência de estoque."),
         QStringLiteral("Ajustada a validação do pedido de compra."),
         QStringLiteral("Corrigido erro na inutilização de numeração."),
         QStringLiteral("Ajustada a validação da tela de pagamento.")}},
    {QStringLiteral("3.2.1.407"), QStringLiteral("28/06/2019"),
     {
         QStringLiteral("Revisadas as mensagens do cancelamento de NF-e."),
         QStringLiteral("Corrigida a impressão da renegociação de contas."),
         QStringLiteral("Melhorado o desempenho do ajuste de estoque."),
         QStringLiteral("Revisadas as mensagens do relatório de estoque."),
         QStringLiteral("Ajustada a validação do retorno CNAB 400."),
         QStringLiteral("Revisadas as mensagens do retorno CNAB 400."),
         QStringLiteral("Implementado filtro por período na balança."),
         QStringLiteral("Ajustada a validação do MDF-e."),
         QStringLiteral("Corrigida a impressão da transferência de estoque.")}},
    {QStringLiteral("3.2.1.408"), QStringLiteral("11/08/2019"),
     {
         QStringLiteral("Ajustada a validação do relatório de vendas."),
         QStringLiteral("Melhorado o desempenho da balança."),
         QStringLiteral("Melhorado o desempenho da Redução Z."),
         QStringLiteral("Revisadas as mensagens da importação de XML."),
         QStringLiteral("Corrigido erro na impressora de etiquetas."),
         QStringLiteral("Implementado filtro por período no envio de e-mail."),
         QStringLiteral("Implementado filtro por período no cadastro de fornecedores."),
         QStringLiteral("Corrigida a impressão da importação de XML.")}},
    {QStringLiteral("3.2.1.409"), QStringLiteral("24/09/2019"),
     {
         QStringLiteral("Revisadas as mensagens da baixa de contas."),
         QStringLiteral("Revisadas as mensagens da Leitura X."),
         QStringLiteral("Corrigido erro no cadastro de clientes."),
         QStringLiteral("Melhorado o desempenho da atualização do sistema."),
         QStringLiteral("Revisadas as mensagens do SINTEGRA.")}},
    {QStringLiteral("3.2.1.410"), QStringLiteral("31/12/2026"),
     {
         QStringLiteral("A atualização do banco de dados usa somente os direitos da instalação, confere antes de "
                        "alterar qualquer coisa e impede as vendas nas outras estações enquanto a estrutura muda.")}},
    {QStringLiteral("3.2.1.411"), QStringLiteral("31/12/2026"),
     {
         QStringLiteral("O valor unitário dos itens das notas guarda quatro casas decimais: na importação de XML, o "
                        "valor de um item convertido pelo fator não é mais cortado em três.")}},
  };
  return versoes;
}

TfrmVersoes::TfrmVersoes(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint),
      tvVersoes(new QTreeWidget(this)),
      BtnOk(new QPushButton(QStringLiteral("Sair"), this)) {
  setWindowTitle(QStringLiteral("Versões"));
  setFixedSize(585, 422);
  QFont f(QStringLiteral("Tahoma"));
  f.setPixelSize(13);
  setFont(f);

  tvVersoes->setHeaderHidden(true);
  tvVersoes->setIndentation(19);
  tvVersoes->setEditTriggers(QAbstractItemView::NoEditTriggers);
  BtnOk->setToolTip(QStringLiteral("Sair da lista"));
  BtnOk->setFixedSize(90, 29);
  connect(BtnOk, &QPushButton::clicked, this, &QDialog::close);

  auto* barra = new QWidget(this);
  barra->setFixedHeight(40);
  auto* lb = new QHBoxLayout(barra);
  lb->addStretch(1);
  lb->addWidget(BtnOk);
  auto* l = new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  l->addWidget(tvVersoes, 1);
  l->addWidget(barra);
}

void TfrmVersoes::FormShow() {
  tvVersoes->clear();
  QTreeWidgetItem* ultimo = nullptr;
  for (const TNotasVersao& v : Versoes()) {
    ultimo = new QTreeWidgetItem(tvVersoes, QStringList{QStringLiteral("Versão ") + v.Versao + QLatin1Char(' ') + v.Data});
    for (const QString& n : v.Notas) new QTreeWidgetItem(ultimo, QStringList{n});
  }
  if (ultimo) ultimo->setExpanded(true);
}

void TfrmVersoes::showEvent(QShowEvent* e) {
  FormShow();
  QDialog::showEvent(e);
}

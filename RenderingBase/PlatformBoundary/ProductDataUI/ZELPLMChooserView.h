#pragma once
// The Qt view of a ZELPLMChooser, inside the chooser's dialog: search field, state
// filter, list and grid buttons, and the documents. It shows the chooser's state and
// hands what the user does back to the chooser.
#include "ZELProductDataUI_export.h"

#include <QWidget>

#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QListView;
class QLineEdit;
class QToolButton;
class ZELPLMChooser;
class ZELPLMChooserModel;

class ZELPRODUCTDATAUI_EXPORT ZELPLMChooserView final : public QWidget
{
public:
    ZELPLMChooserView(ZELPLMChooser* chooser, QWidget* parent);

    // The chooser is going: nothing reaches it any more, and the rows it kept (and its
    // store) are no longer shown or read.
    void Detach();

    // Brought in step with the chooser (signals blocked).
    void ShowDocuments();
    void ShowSearch();
    void ShowStateChoices();
    void ShowViewMode();
    void ShowSelection();
    // Says in the status line why the last answer was not taken.
    void ShowProblem(const std::string& problem);
    // The dialog's OK or Cancel is pressed (its listeners hear it once it is released).
    void AnswerPressed();
    // The dialog's OK (`ok`) or Cancel was pressed and its listeners have heard it.
    void AnswerGiven(bool ok);

    QLineEdit* GetSearchField() const { return _search; }
    QListView* GetList() const { return _list; }
    QComboBox* GetStateChoice() const { return _state; }
    QLabel* GetStatus() const { return _status; }
    ZELPLMChooserModel* GetModel() const { return _model; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZELPLMChooser* _chooser;
    QLineEdit* _search;
    QComboBox* _state;
    QToolButton* _listButton;
    QToolButton* _gridButton;
    QListView* _list;
    QLabel* _status;
    ZELPLMChooserModel* _model;
    bool _updating = false;
};

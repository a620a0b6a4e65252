// The contents: a link to the first screen of each part of the run shown,
// a part of a group (a walk's rounds) in a list of the group's own, and the
// part the learner is in marked as the current place.
"use strict";

const tutorialContents = (() => {
  // The contents in the list `list`; follow(screen) when a link is
  // followed. Its links are built anew when the parts change.
  function create(list, follow) {
    let links = [];

    function linkTo(part) {
      const link = document.createElement("a");
      link.href = `#screen-${part.first}`;
      link.textContent = part.link;
      link.dataset.screen = part.first;
      link.addEventListener("click", (event) => {
        if (event.button !== 0 || event.ctrlKey || event.metaKey || event.shiftKey || event.altKey) return;
        event.preventDefault();
        follow(Number(link.dataset.screen));
      });
      return link;
    }

    function show(parts) {
      const built = parts.map((part) => `${part.first} ${part.place}`).join("\n");
      if (list.dataset.parts === built) return;
      list.dataset.parts = built;
      list.replaceChildren();
      let groupList = null;
      for (const part of parts) {
        const item = document.createElement("li");
        item.append(linkTo(part));
        if (part.group) {
          if (groupList === null) {
            const group = document.createElement("li");
            group.append(part.group);
            groupList = group.appendChild(document.createElement("ol"));
            list.append(group);
          }
          groupList.append(item);
        } else {
          list.append(item);
        }
      }
      links = Array.from(list.querySelectorAll("a"));
    }

    // The link to the part that begins at this screen is the current place.
    function mark(first) {
      for (const link of links) {
        if (Number(link.dataset.screen) === first) link.setAttribute("aria-current", "location");
        else link.removeAttribute("aria-current");
      }
    }

    return { show, mark };
  }

  return { create };
})();
